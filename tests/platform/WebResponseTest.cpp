/*
 * Checks, case by case, how a status and a transfer error become the error text: a transfer error
 * is passed on as it is, otherwise a status of 400 or more gives HTTP and the number, and a lower
 * one gives an empty text.
 */
#include <gtest/gtest.h>

#include "platform/WebRequest.h"

namespace {

struct Case {
    long status;
    std::string transferError;
    std::string expectedError;
};

TEST(MakeWebResponse, StatusAndTransferErrorGiveTheErrorText) {
    const Case cases[] = {
        {200, "", ""},
        {204, "", ""},
        {302, "", ""},  // a redirect that was not followed further is still an answer
        {399, "", ""},
        {400, "", "HTTP 400"},
        {404, "", "HTTP 404"},
        {503, "", "HTTP 503"},
        {0, "Connection refused", "Connection refused"},
        {500, "Operation timed out", "Operation timed out"},  // the transfer's text wins
        {200, "SSL certificate problem", "SSL certificate problem"},
    };
    for (const Case& c : cases) {
        platform::WebResponse response = platform::MakeWebResponse(c.status, c.transferError);
        // The status is kept even when the transfer failed.
        EXPECT_EQ(response.status, c.status);
        EXPECT_EQ(response.error, c.expectedError) << "status " << c.status;
    }
}

}  // namespace
