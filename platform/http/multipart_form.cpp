/*
 * Appends parts to the form's list by moving the arguments in, and returns the form itself so that
 * calls can be chained.
 */
#include "platform/http/multipart_form.h"

#include <utility>

namespace platform::http {

MultipartForm& MultipartForm::AddField(std::string name, std::string value) {
    _parts.push_back({std::move(name), std::move(value), {}, {}, false});
    return *this;
}

MultipartForm& MultipartForm::AddFile(std::string name, std::string data, std::string fileName,
                                      std::string contentType) {
    _parts.push_back({std::move(name), std::move(data), std::move(fileName), std::move(contentType), true});
    return *this;
}

}  // namespace platform::http
