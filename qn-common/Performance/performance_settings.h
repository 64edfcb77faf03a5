#pragma once
// PerformanceSettings: the graphics settings of screens with a pointer (landscape): the resolutions
// worth offering, the entry nearest the current screen, and setters that apply a choice and store it
// in the preference store (which writes itself out on its own schedule; nothing here forces a save).
//
// A resolution counts as applied only when the screen reports it straight after the request; only then
// is it stored.

#include <array>
#include <vector>

namespace QNCommon {

class PerformanceSettings {
  public:
    /// The smallest accepted value of the smaller screen dimension, in pixels.
    static constexpr int MIN_RESOLUTION = 320;

    /// Anti-aliasing sample counts.
    enum class AALevel : int { _0 = 0, _2 = 2, _4 = 4, _8 = 8 };

    /// Width and height in pixels.
    struct Resolution {
        int width = 0;
        int height = 0;
        bool operator==(const Resolution&) const = default;
    };

    /// The one object of the process, made on first use.
    static PerformanceSettings& Instance();

    bool isInitialised() const { return _isInitialised; }
    /// The engine's current anti-aliasing sample count.
    int currentAALevel() const;

    /// Applies the stored settings (landscape only) or the defaults, once; later calls do nothing.
    void Init(int defaultAALevel, int defaultFrameRate);

    void SetAntiAliasingLevel(int antiAliasingLevel);
    void SetAndSaveAntiAliasingLevel(int antiAliasingLevel);
    /// Applies the size when it is one of the offered resolutions; false otherwise, changing nothing.
    bool TrySetResolution(int width, int height);
    /// Stores the size only when it was applied.
    void SetAndSaveResolution(Resolution resolution);
    void SetFrameRate(int value);
    void SetAndSaveFrameRate(int value);

    std::vector<Resolution> GetAvailableResolutions() const { return GetValidResolutions(MIN_RESOLUTION); }
    /// The display's full-screen sizes whose smaller side reaches minResolution, each size once, in the
    /// display's order; failing that, the screen's own size divided into equal steps; failing that, the
    /// screen's size alone.
    static std::vector<Resolution> GetValidResolutions(int minResolution);
    /// A new array of 0, 2, 4, 8 on every call.
    std::array<AALevel, 4> GetAvailableAntiAliasingLevels() const;
    /// The entry nearest the screen's size (nearest width first, then nearest height; the first of
    /// equals); -1 for an empty list.
    static int GetCurrentResolutionIdx(const std::vector<Resolution>& resolutions);
    static bool IsAcceptableResolution(int width, int height, int minResolution);

    /// Appends k × (W, H) / d for k = 1..d, d the largest of 8, 4, 2, 1 dividing both, where the smaller
    /// side reaches min.
    static void FindDivisibleResolutions(std::vector<Resolution>& validResolutions,
                                         Resolution screenResolution, int minResolution);

  private:
    void ConstrainResolution();
    bool SetResolution(Resolution resolution);
    void SetNearestResolution(int height);

    bool _isInitialised = false;
};

}  // namespace QNCommon
