#pragma once
// FrameWriter: writes the host's frames as PNG files off the main thread. Submit copies the frame
// into one of a few slots (waiting while every slot is taken, so memory stays bounded), encoder
// threads compress the slots at the fast PNG level, and the files are written in the order the
// frames were submitted. Finish (also run by the destructor) waits until every submitted frame is on
// disk, so nothing is lost when the run ends.

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/math/color.h"

namespace engine {
class FrameBuffer;
}

namespace app {

class FrameWriter {
  public:
    /// encoders threads (at least one) and room for queueDepth frames (at least encoders).
    FrameWriter(std::string folder, int encoders, int queueDepth);
    ~FrameWriter();
    FrameWriter(const FrameWriter&) = delete;
    FrameWriter& operator=(const FrameWriter&) = delete;

    /// Encoders and queue depth for this machine: a quarter of its cores, from one to four.
    static int DefaultEncoders();

    /// Queues the frame's pixels to be written to folder/fileName.
    void Submit(const engine::FrameBuffer& frame, const std::string& fileName);
    /// Waits for every submitted frame, stops the encoders and returns how many files were written.
    /// Submit must not be called afterwards.
    int Finish();

  private:
    struct Slot {
        std::vector<engine::Color32> pixels;
        int width = 0;
        int height = 0;
        std::string path;
        std::uint64_t sequence = 0;
    };
    void Encode();

    std::string _folder;
    std::vector<Slot> _slots;
    std::vector<std::thread> _encoders;
    std::mutex _mutex;
    std::condition_variable _changed;
    std::uint64_t _submitted = 0;    // frames handed in
    std::uint64_t _taken = 0;        // frames an encoder has taken
    std::uint64_t _writtenUpTo = 0;  // frames whose turn to be written has passed
    int _written = 0;
    bool _stopping = false;
};

}  // namespace app
