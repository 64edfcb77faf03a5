#pragma once
// D: the game's logger, the one way the game reports problems. Every level entry takes any number of
// items, puts the frame number first, joins the items' text forms with single blanks ("Null" for a
// missing item) and hands the line to the engine's log; when the last item is an engine object it is
// the line's context. By habit the first item after the frame number is a category word ("Nav").
//
// Formatting shares one text buffer, so the level entries are for the main thread only; the capture
// list alone is locked, because the engine may deliver log notices from other threads.

#include <array>
#include <concepts>
#include <cstdint>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/object.h"

class D {
  public:
    /// Numbered as the engine's log types are.
    enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

    /// One captured line.
    struct LogItem {
        LogType type = LogType::Log;
        std::string message;
        std::string stack;
        float time = 0.0f;  ///< real seconds since start-up when captured
    };

    /// One item of a line: its text form, or none (written "Null"). An item made from an engine object
    /// (pointer, reference or Ref) also keeps the object, so it can serve as the line's context; a
    /// destroyed object counts as none.
    class Item {
      public:
        template <class T>
        Item(const T& value);

        bool present() const { return _present; }
        const std::string& text() const { return _text; }
        /// The engine object the item stands for; null for every other item. Valid for the call only.
        const engine::Object* object() const { return _object; }

      private:
        Item() = default;
        void SetObject(const engine::Object* object);
        void SetText(std::string text);
        void SetFloat(double value, bool isSingle);

        std::string _text;
        const engine::Object* _object = nullptr;
        bool _present = false;
    };

    template <class... A>
    static void Error(const A&... items) {
        Emit(LogType::Error, items...);
    }
    template <class... A>
    static void Warn(const A&... items) {
        Emit(LogType::Warning, items...);
    }
    /// A warning whose items are the flag, the frame number, then the given items. A FIRST ITEM OF TYPE
    /// int32 IS TAKEN AS THE FLAG.
    template <class... A>
    static void Warn(std::int32_t filterFlag, const A&... items) {
        const std::array<Item, sizeof...(A) + 2> list{Item(filterFlag), FrameNumber(), Item(items)...};
        UnConditionalLog(LogType::Warning, std::span<const Item>(list));
    }
    template <class... A>
    static void Log(const A&... items) {
        Emit(LogType::Log, items...);
    }

    /// Formats the items (no frame number is added) and writes them at the level: Error to the error
    /// log, Warning to the warning log, every other type to the plain log.
    static void UnConditionalLog(LogType type, std::span<const Item> items);
    template <class... A>
    requires(!std::is_convertible_v<const A&, std::span<const Item>> &&
             ...) static void UnConditionalLog(LogType type, const A&... items) {
        const std::array<Item, sizeof...(A)> list{Item(items)...};
        UnConditionalLog(type, std::span<const Item>(list));
    }

    static std::string FormatLogString(std::span<const Item> items);
    /// The engine's frame count, then the items in order.
    static std::vector<Item> PrependFrameNumber(std::span<const Item> items);
    /// True when there is more than one item and the last one is a live engine object.
    static bool UseLastObjectAsContext(std::span<const Item> items);

    /// Logs the message as an error when the local time is past the explosion time (engine clock
    /// ticks, as engine::Clock::DateToTicks makes them); otherwise nothing.
    static void TimeBomb(std::int64_t explosionLocalTicks, std::string_view message);

    /// Appends to the capture list. Safe from any thread.
    static void AddLog(LogType type, std::string message, std::string stackTrace);
    /// Shaped like the engine's log notice. Nothing connects it, so the capture list stays empty
    /// unless a caller feeds it.
    static void HandleMessageReceived(std::string condition, std::string stackTrace, LogType type);
    /// A copy of the capture list.
    static std::vector<LogItem> Logs();

  private:
    template <class... A>
    static void Emit(LogType type, const A&... items) {
        const std::array<Item, sizeof...(A) + 1> list{FrameNumber(), Item(items)...};
        UnConditionalLog(type, std::span<const Item>(list));
    }
    static Item FrameNumber();
};

namespace detail_d {
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<engine::Ref<T>> : std::true_type {};

template <class T>
concept HasToString = requires(const T& value) {
    { value.ToString() } -> std::convertible_to<std::string>;
};
template <class T>
concept Streamable = requires(std::ostream& out, const T& value) {
    out << value;
};

std::string EnumText(const std::type_info& type, long long value);
}  // namespace detail_d

template <class T>
D::Item::Item(const T& value) {
    using V = std::remove_cv_t<T>;
    if constexpr (std::is_same_v<V, std::nullptr_t>) {
        // none
    } else if constexpr (detail_d::IsRef<V>::value) {
        SetObject(value.Get());
    } else if constexpr (std::is_pointer_v<V> &&
                         std::is_base_of_v<engine::Object, std::remove_cv_t<std::remove_pointer_t<V>>>) {
        SetObject(value);
    } else if constexpr (std::is_base_of_v<engine::Object, V>) {
        SetObject(&value);
    } else if constexpr (std::is_array_v<V> &&
                         std::is_same_v<std::remove_cv_t<std::remove_extent_t<V>>, char>) {
        SetText(std::string(value));  // a literal: never null
    } else if constexpr (std::is_same_v<std::decay_t<V>, const char*> ||
                         std::is_same_v<std::decay_t<V>, char*>) {
        if (value != nullptr) SetText(std::string(value));
    } else if constexpr (std::is_convertible_v<const V&, std::string_view>) {
        SetText(std::string(std::string_view(value)));
    } else if constexpr (std::is_same_v<V, bool>) {
        SetText(value ? "True" : "False");
    } else if constexpr (std::is_same_v<V, char>) {
        SetText(std::string(1, value));
    } else if constexpr (std::is_integral_v<V>) {
        SetText(std::to_string(value));
    } else if constexpr (std::is_floating_point_v<V>) {
        SetFloat(static_cast<double>(value), std::is_same_v<V, float>);
    } else if constexpr (std::is_enum_v<V>) {
        SetText(detail_d::EnumText(typeid(V), static_cast<long long>(value)));
    } else if constexpr (detail_d::HasToString<V>) {
        SetText(std::string(value.ToString()));
    } else if constexpr (detail_d::Streamable<V>) {
        std::ostringstream out;
        out << value;
        SetText(out.str());
    } else {
        static_assert(sizeof(V) == 0, "D: an item needs a text form (ToString() or operator<<)");
    }
}
