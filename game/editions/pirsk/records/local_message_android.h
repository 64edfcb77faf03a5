/*
 * Carries the settings of one notification from the caller to ZQAddLocalNotification, which sends
 * the text made by ToJson. The record is only written, not parsed, and it checks no field, so the
 * caller has to supply values that the receiver understands.
 */
#pragma once
// LocalMessageAndroid: a local notification, sent to the library as JSON.

#include <cstdint>
#include <string>

#include "game/editions/pirsk/records/record_json.h"

namespace Pirsk {

struct LocalMessageAndroid {
    std::int32_t type = 0;
    std::int32_t action_type = 0;
    std::string title;
    std::string content;
    std::string custom_content;
    std::int32_t icon_type = 0;
    std::int32_t lights = 0;
    std::int32_t ring = 0;
    std::int32_t vibrate = 0;
    std::int32_t style_id = 0;
    // 64 bits wide, unlike the other numbers here, so do not narrow it on the way.
    std::int64_t builderId = 0;
    std::string activity;
    std::string packageDownloadUrl;
    std::string packageName;
    std::string icon_res;
    // The day, hour and minute are three separate texts, not numbers or a single timestamp, and
    // start out empty.
    std::string date;
    std::string hour;
    std::string min;
    std::string intent;
    std::string url;

    // A new field has to be added here too, or it will be missing from the JSON.
    template <class S, class V>
    static void Visit(S& self, V&& v) {
        v("type", self.type);
        v("action_type", self.action_type);
        v("title", self.title);
        v("content", self.content);
        v("custom_content", self.custom_content);
        v("icon_type", self.icon_type);
        v("lights", self.lights);
        v("ring", self.ring);
        v("vibrate", self.vibrate);
        v("style_id", self.style_id);
        v("builderId", self.builderId);
        v("activity", self.activity);
        v("packageDownloadUrl", self.packageDownloadUrl);
        v("packageName", self.packageName);
        v("icon_res", self.icon_res);
        v("date", self.date);
        v("hour", self.hour);
        v("min", self.min);
        v("intent", self.intent);
        v("url", self.url);
    }
    std::string ToJson() const { return RecordToJson(*this); }
};

}  // namespace Pirsk
