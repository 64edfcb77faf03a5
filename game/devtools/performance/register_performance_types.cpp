/*
 * Makes the performance run's component known to the type registry by name, with its settings as
 * fields and its start method callable.
 */
#include "game/devtools/performance/register_performance_types.h"

#include "game/devtools/performance/automated_performance_test_service.h"
#include "game/foundation/services/registration.h"
#include "tavik-common/performance/register_performance_types.h"

void RegisterPerformanceTypes() {
    // The package goes first: the service registered next has a field that refers to the package's
    // results panel.
    TavikCommon::RegisterPerformanceTypes();
    RegisterComponent<AutomatedPerformanceTestService>("AutomatedPerformanceTestService", [](auto& t) {
        // The two thresholds registered here are the service's own; the results panel colours its
        // rows by a separate one.
        t.Field("performanceTestResultsPanel", &AutomatedPerformanceTestService::performanceTestResultsPanel)
            .Field("beginTestOnStartUp", &AutomatedPerformanceTestService::beginTestOnStartUp)
            .Field("frameDropPercentageFailThreshold",
                   &AutomatedPerformanceTestService::frameDropPercentageFailThreshold)
            .Field("frameDropPercentageWarningThreshold",
                   &AutomatedPerformanceTestService::frameDropPercentageWarningThreshold)
            .Method("BeginPerformanceCapture", &AutomatedPerformanceTestService::BeginPerformanceCapture);
    });
}
