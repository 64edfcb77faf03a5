#pragma once
// CaseName: names each case of a parameterised test after its `name` field, for the last argument of
// INSTANTIATE_TEST_SUITE_P (a lambda there would shadow the macro's own parameter).

#include <gtest/gtest.h>

#include <string>

namespace testkit {

struct CaseName {
    template <class P>
    std::string operator()(const ::testing::TestParamInfo<P>& info) const {
        return std::string(info.param.name);
    }
};

}  // namespace testkit
