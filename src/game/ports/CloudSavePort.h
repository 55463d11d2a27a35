#pragma once

#include "game/ports/Port.h"

#include <string>
#include <vector>

namespace quorvel {

/// The cloud save.
struct CloudSavePort {
    virtual ~CloudSavePort() = default;

    virtual void UploadDataToCloudApplicationPause(const std::vector<std::string>& keys) {}
    virtual void UploadDataToCloudApplicationQuitForEditor(const std::vector<std::string>& keys) {}

    // Each marks its record for the next periodic upload.
    virtual void SetIsClassicDataChanged(bool changed) {}
    virtual void SetIsDCDataChanged(bool changed) {}
    virtual void SetIsTutorialDataChanged(bool changed) {}
    virtual void SetIsShopDataChanged(bool changed) {}
    virtual void SetIsPiggyBankDataChanged(bool changed) {}

    /// Empty when the login failed or the key has no value.
    virtual std::string GetResultTitleDataFromCloud(const std::string& key) const { return {}; }
};

} // namespace quorvel
