/*
 * Turns the finished frame, or one extra render of the main camera, into textures, a PNG file and
 * a preview sprite. Both routines wait for the end of the frame before they touch pixels. Both
 * ways to a file meet in WriteScreenshot, the one place that sets lastScreenshotLocation to a
 * path, so that field tells whether there is a picture to share. Emptying the preview goes through
 * DropPreviewSprite, which knows the mandala texture by comparing pointers, so mandalaScreenshot
 * must still be set when it runs.
 */
#include "game/front-end/photo/capture_screenshot.h"

#include <cmath>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/core/render_request.h"
#include "engine/core/screen.h"
#include "engine/io/application.h"
#include "engine/io/file_system.h"
#include "engine/io/path.h"
#include "engine/render/render_texture.h"
#include "engine/render/sprite.h"
#include "engine/render/texture_2d.h"
#include "engine/ui/image.h"
#include "tavik-common/core/Console/d.h"

namespace {

constexpr const char* kLog = "CaptureScreenshot";

}  // namespace

CaptureScreenshot::CaptureScreenshot()
    : _captureRect(0.0f, 0.0f, static_cast<float>(engine::Screen::width()),
                   static_cast<float>(engine::Screen::height())) {}

std::string CaptureScreenshot::ScreenshotLocation(const std::string& name) {
    return engine::Path::Combine(engine::Application::GetTemporaryCachePath(), name);
}

bool CaptureScreenshot::WriteScreenshot(const engine::Texture2D& texture) {
    const std::string path = ScreenshotLocation(screenshotFileName);
    const std::string folder = engine::Application::GetTemporaryCachePath();
    // A folder that cannot be created is not reported here; it shows up as the failed write below.
    if (!engine::File::DirectoryExists(folder)) engine::File::CreateDirectory(folder);
    const std::vector<std::uint8_t> png = texture.EncodeToPNG();
    if (!engine::File::WriteAllBytes(path, png)) {
        lastScreenshotLocation.clear();
        D::Error(kLog, "The screenshot could not be written to", path);
        return false;
    }
    // Set only once the bytes are on disk. The file name is fixed, so each new picture replaces
    // the one before it.
    lastScreenshotLocation = path;
    return true;
}

engine::Routine CaptureScreenshot::SaveScreenshotToDisk() {
    // A host that draws only some frames must draw the one read here.
    engine::RequestRender();
    co_yield engine::WaitForEndOfFrame();
    // The casts drop fractions: a rectangle 359.9 wide gives a texture 359 wide.
    const int width = static_cast<int>(_captureRect.width);
    const int height = static_cast<int>(_captureRect.height);
    engine::Texture2D* texture =
        engine::Texture2D::Create(width, height, engine::TextureFormat::RGB24, false);
    texture->ReadPixels(_captureRect, 0, 0);
    texture->Apply();
    // A failed write does not end the routine; the preview is emptied either way.
    WriteScreenshot(*texture);
    engine::Object::Destroy(texture);
    if (engine::Image* preview = screenshotPreview.Get()) {
        DropPreviewSprite();
        preview->SetEnabled(false);
    }
}

engine::Routine CaptureScreenshot::CaptureMandalaToTexture() {
    co_yield engine::WaitForEndOfFrame();
    const int width = engine::Screen::width();
    const int height = engine::Screen::height();
    engine::Camera* camera = engine::Camera::main();
    // Checked before anything is created or destroyed, so this way out keeps the previous mandala
    // picture and has no target to free.
    if (camera == nullptr) {
        D::Error(kLog, "No main camera to render the mandala with");
        co_return;
    }
    engine::RenderTexture* target = engine::RenderTexture::Create(width, height, 24);
    camera->targetTexture = engine::Ref<engine::RenderTarget>(target);

    // The old picture goes; a preview showing it goes with it.
    if (engine::Texture2D* old = mandalaScreenshot.Get()) {
        // mandalaScreenshot still holds the old texture here, so DropPreviewSprite destroys only
        // the sprite and the texture is destroyed once, below.
        if (engine::Image* preview = screenshotPreview.Get())
            if (preview->sprite && preview->sprite->texture() == old) DropPreviewSprite();
        engine::Object::Destroy(old);
    }
    engine::Texture2D* picture =
        engine::Texture2D::Create(width, height, engine::TextureFormat::RGB24, false);
    mandalaScreenshot = engine::Ref<engine::Texture2D>(picture);

    camera->Render();
    // The camera draws into its own target, but ReadPixels takes its pixels from the active one,
    // so the target is made active between the two.
    engine::RenderTexture::SetActive(target);
    picture->ReadPixels(engine::Rect(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)), 0,
                        0);
    picture->Apply();

    // The camera and the active slot let go of the target before it is destroyed, and the camera
    // draws to the screen again.
    camera->targetTexture = {};
    engine::RenderTexture::SetActive(nullptr);
    target->Release();
    engine::Object::Destroy(target);
}

bool CaptureScreenshot::SaveMandalaTextureToDisk() {
    const engine::Texture2D* picture = mandalaScreenshot.Get();
    if (picture == nullptr) {
        lastScreenshotLocation.clear();
        D::Error(kLog, "No mandala picture to write");
        return false;
    }
    return WriteScreenshot(*picture);
}

void CaptureScreenshot::SetPreviewScreenShotWithTexture(engine::Texture2D* screenShot) {
    engine::Image* preview = screenshotPreview.Get();
    if (preview == nullptr || screenShot == nullptr) return;
    // SaveScreenshotToDisk leaves the image disabled, so showing a picture has to enable it again.
    preview->SetEnabled(true);
    // DropPreviewSprite may destroy the sprite's texture, so it must not run when that texture is
    // the one about to be shown.
    if (!preview->sprite || preview->sprite->texture() != screenShot) {
        DropPreviewSprite();
    } else {
        engine::Object::Destroy(preview->sprite.Get());  // same texture: only the old sprite goes
    }
    const engine::Rect whole(0.0f, 0.0f, static_cast<float>(screenShot->width()),
                             static_cast<float>(screenShot->height()));
    preview->sprite = engine::Ref<engine::Sprite>(
        engine::Sprite::Create(screenShot, whole, {0.5f, 0.5f}, engine::Sprite::kDefaultPixelsPerUnit));
    preview->preserveAspect = true;
}

void CaptureScreenshot::DropPreviewSprite() {
    engine::Image* preview = screenshotPreview.Get();
    if (preview == nullptr) return;
    if (engine::Sprite* sprite = preview->sprite.Get()) {
        engine::Texture2D* texture = sprite->texture();
        if (texture != nullptr && texture != mandalaScreenshot.Get()) engine::Object::Destroy(texture);
        engine::Object::Destroy(sprite);
    }
    preview->sprite = {};
}

void CaptureScreenshot::CleanUp() {
    DropPreviewSprite();
}

void CaptureScreenshot::Release() {
    // The preview goes first, while mandalaScreenshot is still set; otherwise a previewed mandala
    // texture would be destroyed here and again below.
    DropPreviewSprite();
    if (engine::Texture2D* picture = mandalaScreenshot.Get()) engine::Object::Destroy(picture);
    mandalaScreenshot = {};
}
