#pragma once
// IntegrationUpload: the uploads of the test jobs: one CSV file in the folder "IntegrationTest", in the
// timer uploads' form, posted to "http://" + the build's "JenkinsServer" text + "/index.php".
//
// The text must be a host name or an IPv4 address with an optional port (1 to 65535): anything else
// (a path, a query, user information, white space) would change what is requested, so it is logged and
// nothing is sent. A missing text sends nothing quietly, as a failed upload would. Development builds
// only, like every upload of the developer tools.

#include <string>
#include <string_view>

#include "engine/core/routine.h"

class IntegrationUpload {
  public:
    static constexpr std::string_view kFolder = "IntegrationTest";
    static constexpr std::string_view kServerResource = "JenkinsServer";

    /// The text of the "JenkinsServer" text resource; empty when it is missing or not text.
    static std::string GetJenkinsIP();
    /// Whether the text is "host" or "host:port" with a host of letters, digits, '-' and '.', and a
    /// port of 1 to 65535.
    static bool IsValidHost(std::string_view host);
    /// Posts data as "<name>.csv" and ends when the request has completed; the answer is not read.
    static engine::Routine UploadData(std::string data, std::string name);
};
