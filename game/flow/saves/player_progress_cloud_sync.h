#pragma once
// PlayerProgressCloudSync: keeps the player's progress in step with the cloud copy. Only what the
// progress service drives is declared so far: the wish to upload at the next merge and the reset of
// the cloud record. The cloud-sync issue adds the record, the download and the merge.

#include <cstdint>

class PlayerProgressCloudSync {
  public:
    /// An upload is wanted at the next merge.
    void SetReadyToSave() { _wantToSaveToCloud = true; }
    bool WantsToSaveToCloud() const { return _wantToSaveToCloud; }
    /// Empties the cloud record; the upload wish is the merge's to clear.
    void Reset() { ++_resets; }
    /// How often Reset ran, so a reset of progress can be seen to reach the cloud record.
    std::int32_t resets() const { return _resets; }

  private:
    bool _wantToSaveToCloud = false;
    std::int32_t _resets = 0;
};
