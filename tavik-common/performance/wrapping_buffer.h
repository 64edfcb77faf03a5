#pragma once
// WrappingBuffer<T>: a fixed array addressed by an absolute element index. Element i lives in slot
// i mod capacity; headIdx counts every element pushed since the last Clear and is never wrapped, so
// a reader can tell which indices have been overwritten (those below EarliestFrameInBuffer).

#include <algorithm>
#include <cstdint>
#include <vector>

namespace TavikCommon {

template <class T>
class WrappingBuffer {
  public:
    std::vector<T> data;
    std::int32_t headIdx = 0;

    explicit WrappingBuffer(int capacity) : data(static_cast<std::size_t>(std::max(0, capacity))) {}

    /// Does nothing on a buffer of no capacity.
    void PushBack(const T& datum) {
        if (data.empty()) return;
        data[Slot(headIdx)] = datum;
        ++headIdx;
    }

    std::int32_t FrameCount() const { return headIdx; }
    int Capacity() const { return static_cast<int>(data.size()); }

    /// Old elements keep their slot index; extra slots are default values, excess slots are dropped.
    void Resize(int newCapacity) { data.resize(static_cast<std::size_t>(std::max(0, newCapacity))); }

    /// True with the element of frameIdx when it is still held; false with slot 0's content when it
    /// was overwritten (or nothing at all when the buffer has no capacity).
    bool GetDataForFrame(std::int32_t frameIdx, T& frameData) const {
        if (data.empty()) return false;
        if (frameIdx >= EarliestFrameInBuffer()) {
            frameData = data[Slot(frameIdx)];
            return true;
        }
        frameData = data[0];
        return false;
    }

    std::int32_t EarliestFrameInBuffer() const { return std::max<std::int32_t>(0, headIdx - Capacity()); }

    /// Resets the head; the slots keep their content.
    void Clear() { headIdx = 0; }

  private:
    std::size_t Slot(std::int32_t index) const {
        return static_cast<std::size_t>(index % static_cast<std::int32_t>(data.size()));
    }
};

}  // namespace TavikCommon
