/*
 * Checks how the service's answer objects become results. Each test builds an answer record, holds
 * it through the bridge as a Java object and passes it to the typed or the untyped conversion. The
 * fixture's parser counts its own runs, which shows whether a conversion got as far as the data.
 */
#include "plenvo-sdk/android/android_java_converter.h"

#include <gtest/gtest.h>

#include "platform/android/java_string.h"
#include "plenvo-sdk/android/tests/android_fixture.h"

namespace Plenvo::Games::testing {
namespace {

using platform::android::JavaObject;

class AnswerConversion : public ::testing::Test {
  protected:
    // The bridge takes the record and gives back a handle, and the JavaObject wraps that handle,
    // so the converter sees the answer as a Java reference rather than as the C++ record.
    JavaObject Hold(std::shared_ptr<platform::android::AndroidObject> answer) {
        return JavaObject(AndroidBridge::Get().Add(std::move(answer)));
    }
    testkit::TestWorld world;
    int parsed = 0;
    // The count goes up before the text is read, so a parse that fails is counted too. A null text
    // becomes an empty string instead of a failure.
    AndroidJavaConverter::DataParser<std::string> textParser = [this](const JavaObject& data) {
        ++parsed;
        auto text = data.CallText("toString");
        return text ? Parsed<std::string>::Of(text.value.value_or(""))
                    : Parsed<std::string>::Failed(text.error);
    };
};

TEST_F(AnswerConversion, AnErrorAnswerNeverReachesTheParserAndADataAnswerIsParsed) {
    const PlenvoResult<std::string> failed = AndroidJavaConverter::toPlenvoResult(
        Hold(ErrorAnswer(-1001, "Blob not found")), textParser, "readBlob");
    ASSERT_TRUE(failed.Error());
    EXPECT_EQ(*failed.Error(), PlenvoError(-1001, "Blob not found"));
    // A failed result still has data to read: the empty default string, not something taken from
    // the answer.
    EXPECT_EQ(failed.Data(), "");
    EXPECT_EQ(parsed, 0);

    const PlenvoResult<std::string> succeeded = AndroidJavaConverter::toPlenvoResult(
        Hold(DataAnswer(Object(std::make_shared<platform::android::JavaString>("fr")))), textParser,
        "language");
    EXPECT_FALSE(succeeded.Error());
    EXPECT_EQ(succeeded.Data(), "fr");
    EXPECT_EQ(parsed, 1);

    EXPECT_EQ(*AndroidJavaConverter::toUntypedPlenvoResult(Hold(ErrorAnswer(-5, "no")), "resolve").Error(),
              PlenvoError(-5, "no"));
    // The untyped conversion accepts an answer whose error and data are both null and reports
    // success.
    EXPECT_FALSE(
        AndroidJavaConverter::toUntypedPlenvoResult(Hold(DataAnswer(JavaValue())), "resolve").Error());
}

TEST_F(AnswerConversion, AnAnswerThatCannotBeReadIsAFailureWithOneErrorLine) {
    world.log().ExpectError("cannot be read");
    // Three ways to be unreadable: the data field was never set, the error is a number instead of
    // an object, or the error object holds its code as text. The text "-1001" is not converted to
    // a number; the parse error code is reported instead.
    auto codeAsText = std::make_shared<JavaRecord>("sdk.PvError");
    codeAsText->Set("code", JavaValue::Text("-1001")).Set("message", JavaValue::Text("x"));
    auto withoutData = std::make_shared<JavaRecord>("sdk.PvResult");
    withoutData->Set("error", JavaValue());
    auto errorNotObject = std::make_shared<JavaRecord>("sdk.PvResult");
    errorNotObject->Set("error", JavaValue::Int(3)).Set("data", JavaValue());
    auto badError = std::make_shared<JavaRecord>("sdk.PvResult");
    badError->Set("error", Object(codeAsText)).Set("data", JavaValue());

    const std::shared_ptr<platform::android::AndroidObject> answers[] = {withoutData, errorNotObject,
                                                                         badError};
    for (const auto& answer : answers) {
        // Clearing on each pass makes the count of one error line apply to each answer separately.
        world.log().Clear();
        const PlenvoResult<std::string> result =
            AndroidJavaConverter::toPlenvoResult(Hold(answer), textParser, "x");
        ASSERT_TRUE(result.Error());
        EXPECT_EQ(result.Error()->code(), AndroidJavaConverter::kParseErrorCode);
        EXPECT_EQ(world.log().Count(engine::LogLevel::Error), 1);
    }
    EXPECT_EQ(AndroidJavaConverter::toUntypedPlenvoResult(Hold(badError), "resolveConflict").Error()->code(),
              AndroidJavaConverter::kParseErrorCode);
    // Still zero after all four conversions, so even the answer with a null error but no data
    // field is rejected before the parser runs.
    EXPECT_EQ(parsed, 0);
}

}  // namespace
}  // namespace Plenvo::Games::testing
