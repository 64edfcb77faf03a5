/*
 * Keeps the mock's settings record in a JSON text file below the working directory. Load reads the
 * whole file, parses it and fills a fresh record, and turns any failure into a log line and an
 * empty optional. Update writes a temporary file beside the target and renames it over the old
 * one, so a failed write leaves the previous settings in place. Both ask filePath for the location
 * at call time, so changing the working directory changes the file they use.
 */
#include "game/editions/pirsk/mock/callback_states.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/core/log.h"
#include "game/editions/pirsk/records/record_json.h"

namespace Pirsk {

std::string CallbackStates::filePath() {
    std::error_code error;
    const std::filesystem::path current = std::filesystem::current_path(error);
    return current.string() + "/Assets/Pirsk/Editor/Resources/CallbackSettings.txt";
}

std::optional<CallbackStates> CallbackStates::Load() {
    const std::string path = filePath();
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        engine::Log::Warning("CallbackStates: no settings file at " + path);
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    try {
        const nlohmann::json json = nlohmann::json::parse(text.str());
        // Valid JSON such as [1] parses but holds no named settings; the throw sends it to the
        // general handler below.
        if (!json.is_object()) throw std::runtime_error("the settings are not a JSON object");
        CallbackStates states;
        ReadRecordFrom(json, states);
        return states;
    } catch (const nlohmann::json::parse_error& error) {
        engine::Log::Error("CallbackStates: " + path + ": " + DescribeParseError(error));
    } catch (const std::exception& error) {
        engine::Log::Error("CallbackStates: " + path + ": " + error.what());
    }
    return std::nullopt;
}

bool CallbackStates::Update() const {
    const std::filesystem::path path = filePath();
    const std::filesystem::path temporary = path.string() + ".tmp";
    std::error_code error;
    // A failure here is not checked on its own, because opening the temporary file then fails and
    // is reported below.
    std::filesystem::create_directories(path.parent_path(), error);
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << RecordToJson(*this);
        // Closing flushes the buffer, so a full disk shows up in the check that follows.
        out.close();
        if (!out) {
            engine::Log::Error("CallbackStates: cannot write " + temporary.string());
            std::filesystem::remove(temporary, error);
            return false;
        }
    }
    std::filesystem::rename(temporary, path, error);
    if (error) {
        engine::Log::Error("CallbackStates: cannot replace " + path.string() + ": " + error.message());
        // The removal reuses the error variable, so the message has to be logged first.
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

}  // namespace Pirsk
