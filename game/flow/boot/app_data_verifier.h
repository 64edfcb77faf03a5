#pragma once
// AppDataVerifier: the boot's hook for checking downloaded application data before the game starts.
// Nothing is downloaded in this game, so every hook is empty and the data always counts as verified; a
// subclass that downloads must do its own checking before it answers true.

class AppDataVerifier {
  public:
    virtual ~AppDataVerifier() = default;

    virtual void Init() {}
    virtual void DownloadAppData() {}
    virtual void Update() {}
    virtual bool AppDataVerified() { return true; }
    virtual void Destroy() {}
};
