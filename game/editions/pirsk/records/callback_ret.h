#pragma once
// CallbackRet: the base of the result records that carry an outcome: a result code, a description and
// the login channel. A new one has flag eFlag_Error (-1), an empty desc and platform 0.

#include <string>

#include "game/editions/pirsk/records/pirsk_enums.h"

namespace Pirsk {

class CallbackRet {
  public:
    virtual ~CallbackRet() = 0;

    eFlag flag = eFlag::eFlag_Error;
    std::string desc;
    ePlatform platform = ePlatform::ePlatform_None;

    /// Text forms list the outcome as flag, platform, desc, before a subclass's own fields.
    template <class S, class V>
    static void Visit(S& self, V&& v) {
        v("flag", self.flag);
        v("platform", self.platform);
        v("desc", self.desc);
    }

  protected:
    CallbackRet() = default;
    CallbackRet(const CallbackRet&) = default;
    CallbackRet& operator=(const CallbackRet&) = default;
};

inline CallbackRet::~CallbackRet() = default;

}  // namespace Pirsk
