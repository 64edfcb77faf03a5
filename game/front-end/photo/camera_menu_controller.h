#pragma once
// CameraMenuController: the scene's photo-mode service. Only the two entries the level-complete screen
// opens are declared so far; photo mode fills in capture, sharing and the mandala preview. Until then
// each entry counts its calls.

#include "tavik-common/core/General/service.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

class CameraMenuController : public Service<CameraMenuController> {
  public:
    void ShowCaptureUIFromLevelComplete() { ++_captureUIFromLevelCompleteCalls; }
    void ShowMandalaPreview() { ++_mandalaPreviewCalls; }

    int captureUIFromLevelCompleteCalls() const { return _captureUIFromLevelCompleteCalls; }
    int mandalaPreviewCalls() const { return _mandalaPreviewCalls; }

    static void RegisterType(engine::TypeBuilder<CameraMenuController>& builder);

  private:
    int _captureUIFromLevelCompleteCalls = 0;
    int _mandalaPreviewCalls = 0;
};
