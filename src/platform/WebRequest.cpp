/*
 * Builds a response in which a transport error outranks the status; status 404 without one gives
 * "HTTP 404".
 */
#include "platform/WebRequest.h"

namespace platform {

WebResponse MakeWebResponse(long status, std::string transferError) {
    WebResponse response;
    response.status = status;
    if (!transferError.empty()) {
        response.error = std::move(transferError);
    } else if (status >= 400) {
        response.error = "HTTP " + std::to_string(status);
    }
    return response;
}

}  // namespace platform
