/*
 * Turns items into log lines and keeps the list of captured lines. An item's text is fixed when
 * the item is made; UnConditionalLog then joins the texts in the shared builder, picks the context
 * object and calls the engine log for the level. Captured lines take a separate path, from
 * HandleMessageReceived through AddLog into a locked list that Logs copies out.
 */
#include "tavik-common/core/Console/d.h"

#include <charconv>
#include <mutex>
#include <typeindex>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/math/clock.h"
#include "engine/reflect/type_registry.h"
#include "tavik-common/core/General/type_name.h"

namespace {

constexpr std::string_view kNullText = "Null";

// One buffer for every line keeps formatting from allocating per item.
std::string& SharedBuilder() {
    static std::string builder;
    return builder;
}

std::mutex& Locker() {
    static std::mutex locker;
    return locker;
}

std::vector<D::LogItem>& CaptureList() {
    static std::vector<D::LogItem> logs;
    return logs;
}

}  // namespace

namespace detail_d {

// Falls back to the number when the type is not registered or the value has no name there.
std::string EnumText(const std::type_info& type, long long value) {
    if (const engine::TypeInfo* info = engine::TypeRegistry::FindFor(std::type_index(type)))
        if (const std::string* name = info->EnumNameOf(value)) return *name;
    return std::to_string(value);
}

}  // namespace detail_d

void D::Item::SetObject(const engine::Object* object) {
    // Leaving early keeps the item not present, so a null or destroyed object is written as
    // "Null".
    if (!engine::IsAlive(object)) return;
    _object = object;
    _text = object->name + " (" + TavikCommon::FullTypeNameOf(*object) + ")";
    _present = true;
}

void D::Item::SetText(std::string text) {
    _text = std::move(text);
    _present = true;
}

// A float is narrowed back before printing so that it gets its own shortest form: 0.1f gives
// "0.1", where the widened double would give 0.10000000149011612.
void D::Item::SetFloat(double value, bool isSingle) {
    std::array<char, 64> buffer{};
    const auto result =
        isSingle ? std::to_chars(buffer.data(), buffer.data() + buffer.size(), static_cast<float>(value))
                 : std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    SetText(std::string(buffer.data(), result.ptr));
}

D::Item D::FrameNumber() {
    return Item(static_cast<std::int32_t>(engine::Time::frameCount()));
}

std::string D::FormatLogString(std::span<const Item> items) {
    std::string& builder = SharedBuilder();
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) builder += ' ';
        if (items[i].present())
            builder += items[i].text();
        else
            builder += kNullText;
    }
    std::string result = builder;
    // The builder outlives the call, so text left in it would begin the next line.
    builder.clear();
    return result;
}

std::vector<D::Item> D::PrependFrameNumber(std::span<const Item> items) {
    std::vector<Item> list;
    list.reserve(items.size() + 1);
    list.push_back(FrameNumber());
    list.insert(list.end(), items.begin(), items.end());
    return list;
}

bool D::UseLastObjectAsContext(std::span<const Item> items) {
    // The level entries add the frame number, so a lone object passed to them makes two items and
    // becomes the context. Passed alone to UnConditionalLog, it does not.
    return items.size() > 1 && items.back().present() && items.back().object() != nullptr;
}

void D::UnConditionalLog(LogType type, std::span<const Item> items) {
    const std::string text = FormatLogString(items);
    const engine::Object* context = UseLastObjectAsContext(items) ? items.back().object() : nullptr;
    switch (type) {
        case LogType::Error:
            engine::Log::Error(text, context);
            break;
        case LogType::Warning:
            engine::Log::Warning(text, context);
            break;
        default:
            engine::Log::Info(text, context);
            break;
    }
}

void D::TimeBomb(std::int64_t explosionLocalTicks, std::string_view message) {
    if (engine::Clock::LocalNowTicks() > explosionLocalTicks) Error(message);
}

void D::AddLog(LogType type, std::string message, std::string stackTrace) {
    // The item, with its time, is built before locking; the lock covers only the append.
    LogItem item{type, std::move(message), std::move(stackTrace), engine::Time::realtimeSinceStartup()};
    std::lock_guard lock(Locker());
    CaptureList().push_back(std::move(item));
}

void D::HandleMessageReceived(std::string condition, std::string stackTrace, LogType type) {
    AddLog(type, std::move(condition), std::move(stackTrace));
}

std::vector<D::LogItem> D::Logs() {
    // The copy is made under the lock, so an append from another thread cannot move the list
    // meanwhile.
    std::lock_guard lock(Locker());
    return CaptureList();
}
