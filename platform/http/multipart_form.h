#pragma once
// MultipartForm: the parts of one multipart/form-data body, in the order they are sent. A text field
// has a name and a value; a file field also has a file name and a content type, and its value is the
// file's bytes.

#include <string>
#include <vector>

namespace platform::http {

struct FormPart {
    std::string name;
    std::string value;
    std::string fileName;     ///< empty for a text field
    std::string contentType;  ///< empty for a text field
    bool isFile = false;
};

class MultipartForm {
  public:
    MultipartForm& AddField(std::string name, std::string value);
    MultipartForm& AddFile(std::string name, std::string data, std::string fileName, std::string contentType);

    const std::vector<FormPart>& Parts() const { return _parts; }

  private:
    std::vector<FormPart> _parts;
};

}  // namespace platform::http
