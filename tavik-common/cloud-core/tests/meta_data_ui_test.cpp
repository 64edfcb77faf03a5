/*
 * Builds a MetaDataUI row by hand, with a label, two toggles and three masks as child objects, and
 * checks its two jobs. SetUI fills the row: it stores the id, shows or hides the children and
 * switches both toggles off. DeleteButtonPressed then hands the id and the state of the toggles to
 * one callback. A toggle has to be switched on after SetUI for a press to report it.
 */
#include "tavik-common/cloud-core/meta_data_ui.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "tavik-common/cloud-core/register_cloud_core_types.h"
#include "testkit/test_world.h"

namespace TavikCommon::Cloud::Core {
namespace {

class MetaDataUITest : public ::testing::Test {
  protected:
    MetaDataUITest() {
        RegisterCloudCoreTypes();
        engine::GameObject* root = world.Create("Row");
        engine::RectTransform::Ensure(root);
        // Must be set before the calls below, because Child puts its new objects under the row's
        // game object.
        row = root->AddComponent<MetaDataUI>();
        row->_label = engine::Ref<engine::Text>(Child<engine::Text>("Label"));
        row->_cloudToggle = engine::Ref<engine::Toggle>(Child<engine::Toggle>("Cloud"));
        row->_localToggle = engine::Ref<engine::Toggle>(Child<engine::Toggle>("Local"));
        row->_cloudMask = engine::Ref<engine::Image>(Child<engine::Image>("CloudMask"));
        row->_localMask = engine::Ref<engine::Image>(Child<engine::Image>("LocalMask"));
        row->_conflictMask = engine::Ref<engine::Image>(Child<engine::Image>("ConflictMask"));
    }

    template <class T>
    T* Child(const char* name) {
        engine::GameObject* object = world.Create(name, row->gameObject());
        engine::RectTransform::Ensure(object);
        return object->AddComponent<T>();
    }
    // Looks at the object's own active flag, so the state of its parents does not matter.
    static bool Shown(const engine::Component* component) { return component->gameObject()->activeSelf(); }

    testkit::TestWorld world;
    MetaDataUI* row = nullptr;
};

TEST_F(MetaDataUITest, SetUIShowsTheIdAndWhereTheFileIsWithBothTogglesOff) {
    // Switched on first so that the check further down shows SetUI clearing it.
    row->_cloudToggle->SetIsOn(true);
    row->SetUI("slot-2", true, false, true, false);
    EXPECT_EQ(row->currId(), "slot-2");
    EXPECT_EQ(row->_label->text, "slot-2");
    EXPECT_TRUE(Shown(row->_cloudToggle.Get()));
    EXPECT_FALSE(Shown(row->_localToggle.Get()));
    EXPECT_FALSE(Shown(row->_cloudMask.Get()));
    EXPECT_TRUE(Shown(row->_localMask.Get()));
    EXPECT_TRUE(Shown(row->_conflictMask.Get()));  // shown when there is no conflict
    EXPECT_FALSE(row->_cloudToggle->isOn());
    EXPECT_FALSE(row->_localToggle->isOn());

    // The flags are the reverse of the first call, so each toggle and mask must change; one that
    // merely kept its state would fail.
    row->SetUI("slot-3", false, true, false, true);
    EXPECT_FALSE(Shown(row->_cloudToggle.Get()));
    EXPECT_TRUE(Shown(row->_localToggle.Get()));
    EXPECT_TRUE(Shown(row->_cloudMask.Get()));
    EXPECT_FALSE(Shown(row->_localMask.Get()));
    EXPECT_FALSE(Shown(row->_conflictMask.Get()));
}

TEST_F(MetaDataUITest, DeleteCountsAToggleOnlyWhenActiveEnabledAndOn) {
    row->DeleteButtonPressed();  // no subscriber: nothing
    std::vector<std::string> heard;
    // Adds a word per toggle that counted, so one text shows the whole call.
    row->OnDeleteButtonPressed = [&](const std::string& id, bool cloud, bool local) {
        heard.push_back(id + (cloud ? " cloud" : "") + (local ? " local" : ""));
    };
    row->SetUI("a", true, true, false, false);
    row->_cloudToggle->SetIsOn(true);
    row->_localToggle->SetIsOn(true);
    row->DeleteButtonPressed();
    row->_localToggle->SetEnabled(false);
    row->DeleteButtonPressed();
    row->_cloudToggle->gameObject()->SetActive(false);  // on, but hidden
    row->DeleteButtonPressed();
    // The three presses: both toggles count; the local one is disabled and drops out; the cloud
    // one is hidden while still on and drops out too. The id is reported even when neither counts.
    EXPECT_EQ(heard, (std::vector<std::string>{"a cloud local", "a cloud", "a"}));
}

}  // namespace
}  // namespace TavikCommon::Cloud::Core
