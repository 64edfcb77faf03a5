#include "app/frame_writer.h"

#include <algorithm>

#include "engine/io/file_system.h"
#include "engine/io/path.h"
#include "engine/render/frame_buffer.h"
#include "engine/render/png_codec.h"

namespace app {

FrameWriter::FrameWriter(std::string folder, int encoders, int queueDepth) : _folder(std::move(folder)) {
    encoders = std::max(1, encoders);
    _slots.resize(static_cast<std::size_t>(std::max(queueDepth, encoders)));
    for (int i = 0; i < encoders; ++i) _encoders.emplace_back([this] { Encode(); });
}

FrameWriter::~FrameWriter() {
    Finish();
}

int FrameWriter::DefaultEncoders() {
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(cores / 4, 1, 4);
}

void FrameWriter::Submit(const engine::FrameBuffer& frame, const std::string& fileName) {
    std::unique_lock lock(_mutex);
    // Frame n goes to slot n % slots, free once frame n - slots is written.
    _changed.wait(lock, [this] { return _submitted < _writtenUpTo + _slots.size(); });
    Slot& slot = _slots[_submitted % _slots.size()];
    lock.unlock();
    // Only this thread touches a free slot, so the copy runs outside the lock.
    slot.pixels.assign(frame.color().begin(), frame.color().end());
    slot.width = frame.width();
    slot.height = frame.height();
    slot.path = engine::Path::Combine(_folder, fileName);
    lock.lock();
    slot.sequence = _submitted++;
    _changed.notify_all();
}

void FrameWriter::Encode() {
    for (;;) {
        std::unique_lock lock(_mutex);
        _changed.wait(lock, [this] { return _stopping || _taken < _submitted; });
        if (_taken == _submitted) return;  // stopping, and nothing left
        const std::uint64_t sequence = _taken++;
        Slot& slot = _slots[sequence % _slots.size()];
        lock.unlock();

        const std::vector<std::uint8_t> png = engine::PngCodec::Encode(slot.width, slot.height, slot.pixels,
                                                                       false, engine::PngCompression::Fast);
        lock.lock();
        // Files appear in frame order: wait for the earlier frames' turns.
        _changed.wait(lock, [&] { return _writtenUpTo == sequence; });
        lock.unlock();
        const bool ok = !png.empty() && engine::File::WriteAllBytes(slot.path, png);  // both log why not
        lock.lock();
        if (ok) ++_written;
        ++_writtenUpTo;
        _changed.notify_all();
    }
}

int FrameWriter::Finish() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _changed.notify_all();
    for (std::thread& encoder : _encoders)
        if (encoder.joinable()) encoder.join();
    _encoders.clear();
    std::lock_guard lock(_mutex);
    return _written;
}

}  // namespace app
