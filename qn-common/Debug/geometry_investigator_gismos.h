#pragma once
// QNCommon::GeometryInvestigatorGismos: marks an object whose geometry the editor draws for
// inspection; no behaviour at run time.

#include "engine/core/behaviour.h"

namespace QNCommon {

class GeometryInvestigatorGismos : public engine::Behaviour {};

}  // namespace QNCommon
