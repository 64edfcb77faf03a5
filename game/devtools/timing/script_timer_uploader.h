#pragma once
// ScriptTimerUploader: posts a timer text as a CSV file to the development upload endpoint, one
// multipart form per call, from a routine its caller starts on a component. The routine polls the
// transfer once a frame (never waiting on the network there) and ends when the request has
// completed; the answer is not read, a failure is not reported and nothing is retried.
//
// The endpoint is a setting: SetUploadHost, or the environment variable VARROW_UPLOAD_HOST
// ("http://host:port", or https, whose certificate is checked). Uploads go out from development
// builds only, and the folder is a digest of the device identifier, never the identifier itself: the
// same device always lands in the same folder.

#include <string>
#include <string_view>

#include "engine/core/routine.h"

namespace platform::http {
class MultipartForm;
}

class ScriptTimerUploader {
  public:
    static constexpr std::string_view UPLOAD_ACTION = "upload";
    static constexpr std::string_view FILE_FILTER = "text/csv";
    static constexpr std::string_view kUploadPath = "/index.php";
    static constexpr const char* kUploadHostVariable = "VARROW_UPLOAD_HOST";

    /// The scheme, host and port of the endpoint; empty (the default) reads the environment variable.
    static void SetUploadHost(std::string host);
    /// The endpoint: the host setting and "/index.php"; empty when no host is set.
    static std::string UPLOAD_ADDRESS();

    /// Posts data once as "<scene>--<yyyy-dd-M--HH-mm-ss>-PerfRecord.csv" under the device's folder.
    static engine::Routine UploadData(std::string data);

    /// The shared upload form: "action", "file", "folder", then the file itself.
    static platform::http::MultipartForm MakeForm(std::string_view folder, std::string fileName,
                                                  std::string data);
    /// Posts a form built by MakeForm to UPLOAD_ADDRESS and ends when the request has completed.
    static engine::Routine PostForm(platform::http::MultipartForm form);

    /// The folder of this device: the digest of its unique identifier.
    static std::string DeviceFolder();
    /// The file name for the active scene at the current local time.
    static std::string UploadFileName();

  private:
    static inline std::string _host;
};
