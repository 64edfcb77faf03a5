#pragma once
// MRMessageTypeInfo and MRMessageButton: the kind of a message sent to the Mirelo game centre and the
// button under it, each sent to the library as JSON. Each variant presets its type.

#include <string>

#include "game/editions/pirsk/records/record_json.h"

namespace Pirsk {

struct MRMessageTypeInfo {
    std::string type;

    virtual ~MRMessageTypeInfo() = default;
    template <class S, class V>
    static void Visit(S& self, V&& v) {
        v("type", self.type);
    }
    virtual std::string ToJson() const { return RecordToJson(*this); }
};

struct TypeInfoText : MRMessageTypeInfo {
    TypeInfoText() { type = "TypeInfoText"; }
};
struct TypeInfoImage : MRMessageTypeInfo {
    TypeInfoImage() { type = "TypeInfoImage"; }
};
struct TypeInfoVideo : MRMessageTypeInfo {
    TypeInfoVideo() { type = "TypeInfoVideo"; }
};
struct TypeInfoLink : MRMessageTypeInfo {
    TypeInfoLink() { type = "TypeInfoLink"; }
};

struct MRMessageButton {
    std::string type;

    virtual ~MRMessageButton() = default;
    template <class S, class V>
    static void Visit(S& self, V&& v) {
        v("type", self.type);
    }
    virtual std::string ToJson() const { return RecordToJson(*this); }
};

struct ButtonApp : MRMessageButton {
    std::string name;
    std::string messageExt;

    ButtonApp() { type = "ButtonApp"; }
    template <class S, class V>
    static void Visit(S& self, V&& v) {
        MRMessageButton::Visit(self, v);
        v("name", self.name);
        v("messageExt", self.messageExt);
    }
    std::string ToJson() const override { return RecordToJson(*this); }
};
struct ButtonWebview : MRMessageButton {
    ButtonWebview() { type = "ButtonWebview"; }
};
struct ButtonRankView : MRMessageButton {
    ButtonRankView() { type = "ButtonRankView"; }
};

}  // namespace Pirsk
