/*
 * Records an operation as in flight by storing a copy of its file data.
 */
#include "tavik-common/cloud-core/requests.h"

#include "engine/core/assert.h"

namespace TavikCommon::Cloud::Core {

void Requests::Add(const CloudFileData& data) {
    VARROW_ASSERT(!HasRequest(data.Id), "one request per id");
    // emplace keeps an existing entry, so a duplicate id would not replace the first request.
    _requests.emplace(data.Id, data);
}

}  // namespace TavikCommon::Cloud::Core
