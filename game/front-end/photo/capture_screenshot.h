#pragma once
// CaptureScreenshot: photo mode's capture record. It reads a rectangle of the finished frame into
// "screenshot.png" in the temporary cache folder, renders the whole screen into a texture for the
// mandala, and shows a texture in the preview image. Owned by CameraMenuController, which runs its
// routines.
//
// Ownership: the record owns the mandala texture and the preview's sprite; a texture given to the
// preview is owned by the preview unless it is the mandala texture, which stays the record's. Every
// texture and sprite the record drops is destroyed, so captures and previews do not pile up.

#include <string>

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/math/rect.h"

namespace engine {
class Image;
class Texture2D;
}  // namespace engine

class CaptureScreenshot {
  public:
    static constexpr const char* screenshotFileName = "screenshot.png";
    static constexpr const char* editorScreenshotFolderName = "screenshots";

    /// The capture rectangle starts as the whole screen.
    CaptureScreenshot();

    /// The preview image of photo mode; set in the scene.
    engine::Ref<engine::Image> screenshotPreview;
    /// The last mandala capture, 24-bit RGB; none before the first.
    engine::Ref<engine::Texture2D> mandalaScreenshot;
    /// Full path of the last screenshot written; empty before the first and after a write that failed.
    std::string lastScreenshotLocation;

    void SetCaptureRect(float x, float y, float width, float height) { _captureRect = {x, y, width, height}; }
    /// Screen pixels from the lower-left corner.
    engine::Rect CaptureRect() const { return _captureRect; }

    /// The temporary cache folder joined with name.
    static std::string ScreenshotLocation(const std::string& name);
    static std::string ScreenShotName() { return screenshotFileName; }
    /// Only an editor keeps a capture folder; the game has none.
    void CreateScreenshotFolderForEditor() {}

    /// Waits for the end of the frame, reads the capture rectangle of it and writes the screenshot
    /// file; then the preview is emptied and disabled. A file that cannot be written gives an error
    /// line and leaves lastScreenshotLocation empty, so no older picture is shared in its place.
    engine::Routine SaveScreenshotToDisk();
    /// Waits for the end of the frame and renders the main camera once into a screen-sized texture,
    /// which replaces mandalaScreenshot (the old one is destroyed). Writes no file.
    engine::Routine CaptureMandalaToTexture();
    /// Writes mandalaScreenshot as the screenshot file; false (with an error line, and
    /// lastScreenshotLocation empty) when there is none or it cannot be written.
    bool SaveMandalaTextureToDisk();

    /// Shows the whole texture in the preview, centred, at its own aspect; nothing without a preview
    /// image or a texture.
    void SetPreviewScreenShotWithTexture(engine::Texture2D* screenShot);
    void SetPreviewScreenshotWithMandala() { SetPreviewScreenShotWithTexture(mandalaScreenshot.Get()); }
    /// Empties the preview, destroying its sprite and the sprite's texture (never the mandala texture).
    void CleanUp();
    /// Destroys everything the record owns; its component's destruction calls it.
    void Release();

  private:
    /// Destroys the preview's sprite, and its texture unless that is the mandala texture.
    void DropPreviewSprite();
    bool WriteScreenshot(const engine::Texture2D& texture);

    engine::Rect _captureRect;
};
