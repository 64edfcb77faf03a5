/*
 * Registers the harness components under string names, along with the fields and methods that can
 * be reached by name. Each lambda receives the type's builder and chains its entries. The strings
 * are separate from the C++ names, so renaming a member leaves its registered name unchanged, and
 * callers that look it up by string depend on that.
 */
#include "game/devtools/harnesses/register_harnesses_types.h"

#include "game/devtools/harnesses/abs_test.h"
#include "game/devtools/harnesses/audio_test_basic.h"
#include "game/devtools/harnesses/cloud_save_test.h"
#include "game/devtools/harnesses/pause_tests.h"
#include "game/devtools/harnesses/test_script.h"
#include "game/devtools/harnesses/vector_set_test.h"
#include "game/foundation/services/registration.h"

void RegisterHarnessesTypes() {
    // The empty lambda registers the component by name alone, with no fields or methods.
    RegisterComponent<AudioTestBasic>("AudioTestBasic", [](auto&) {});
    RegisterComponent<PauseTests>("PauseTests", [](auto& t) {
        t.Field("uiText", &PauseTests::uiText).Method("ClearLogs", &PauseTests::ClearLogs);
    });
    // The names in braces follow the order of the method's parameters, which the C++ definitions
    // leave commented out or unused.
    RegisterComponent<TestScript>("TestScript", [](auto& t) {
        t.Field("sequencer", &TestScript::sequencer)
            .Field("image", &TestScript::image)
            .Field("cube", &TestScript::cube)
            .Field("cubeTarget", &TestScript::cubeTarget)
            .Method("PlayBookmark", &TestScript::PlayBookmark, {"bookmark"})
            .Method("Test", &TestScript::Test)
            .Method("Test2", &TestScript::Test2, {"someInteger"})
            .Method("Test3", &TestScript::Test3, {"someInteger", "someFloat", "gObj"})
            .Method("Test4", &TestScript::Test4, {"someInteger", "someText", "gObj"})
            .Method("Test5", &TestScript::Test5, {"someInteger", "someText"});
    });
    RegisterComponent<AbsTest>("AbsTest", [](auto& t) { t.Field("iterations", &AbsTest::iterations); });
    RegisterComponent<VectorSetTest>("VectorSetTest",
                                     [](auto& t) { t.Field("iterations", &VectorSetTest::iterations); });
    RegisterComponent<SaveGameButton>("SaveGameButton", [](auto& t) {
        t.Field("text", &SaveGameButton::text)
            .Field("savedGame", &SaveGameButton::savedGame)
            .Method("LoadSavedGame", &SaveGameButton::LoadSavedGame)
            .Method("Delete", &SaveGameButton::Delete);
    });
    // FetchedSavedGames and LoadFetchTestJson are private; CloudSaveTest names this function a
    // friend so that their addresses can be taken here. Each is followed by its own NonPublic
    // call, and a lookup by name then asks for non-public methods. The held listing,
    // _savedGameContainer, is not registered.
    RegisterComponent<CloudSaveTest>("CloudSaveTest", [](auto& t) {
        t.Field("scrollViewContent", &CloudSaveTest::scrollViewContent)
            .Field("saveGameButtonPrefab", &CloudSaveTest::saveGameButtonPrefab)
            .Field("_pluginCallback", &CloudSaveTest::_pluginCallback)
            .Method("UploadPlayerProgress", &CloudSaveTest::UploadPlayerProgress)
            .Method("FetchSavedGames", &CloudSaveTest::FetchSavedGames)
            .Method("RefreshScrollView", &CloudSaveTest::RefreshScrollView)
            .Method("TestMerge", &CloudSaveTest::TestMerge)
            .Method("TestResponse", &CloudSaveTest::TestResponse)
            .Method("FetchedSavedGames", &CloudSaveTest::FetchedSavedGames, {"json"})
            .NonPublic()
            .Method("LoadFetchTestJson", &CloudSaveTest::LoadFetchTestJson)
            .NonPublic();
    });
}
