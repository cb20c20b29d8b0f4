/*
 * Opens curl libraries that cannot serve, and checks that the error names what is lacking and that
 * nothing stays loaded.
 */
#include "engine/platform/CurlLibrary.h"
#include "engine/core/Error.h"

#include <gmock/gmock.h>

#include <dlfcn.h>

namespace plinkaroo {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

TEST(CurlLibrary, OneThatLacksAFunctionNamesItAndIsClosedAgain)
{
    EXPECT_THAT([] { CurlLibrary::open(CURL_LACKING_A_FUNCTION); },
                ThrowsMessage<Error>(HasSubstr(" has no curl_multi_wakeup")));
    // RTLD_NOLOAD gives a handle only for a library that is already loaded, so null shows it was
    // closed.
    EXPECT_EQ(::dlopen(CURL_LACKING_A_FUNCTION, RTLD_NOW | RTLD_NOLOAD), nullptr);
    EXPECT_THAT([] { CurlLibrary::open("libnothing.so.4"); },
                ThrowsMessage<Error>(HasSubstr("libnothing.so.4")));
}

} // namespace
} // namespace plinkaroo
