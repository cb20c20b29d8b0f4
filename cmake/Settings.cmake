# What a deployment may set. With no host and no endpoint the game makes no network request at all.
set(PLINKAROO_VERSION "1.0.0" CACHE STRING "The game's version: three numbers with dots between them")
set(PLINKAROO_APP_ID "com.zorvane.plinkaroo" CACHE STRING "The game's id in the app store")
set(PLINKAROO_CONTENT_HOST "" CACHE STRING "Host of the content server that names the newest version")
set(PLINKAROO_CRASH_ENDPOINT "" CACHE STRING "URL to which crash reports are posted")
set(PLINKAROO_CRASH_KEY_IOS "" CACHE STRING "Crash-report API key for iOS")
set(PLINKAROO_CRASH_KEY_ANDROID "" CACHE STRING "Crash-report API key for Android, and for desktops")

# What a developer may set.
option(PLINKAROO_TESTS "Build the tests and the benchmark" OFF)
option(PLINKAROO_WERROR "Treat warnings as errors" OFF)
option(PLINKAROO_SANITIZE "Build with AddressSanitizer and UBSan" OFF)
option(PLINKAROO_FUZZ "Build the libFuzzer targets (needs clang)" OFF)
set(PLINKAROO_ASSET_PACK "" CACHE FILEPATH "Embed this pack instead of baking one")
set(PLINKAROO_BAKE_OPTIONS "" CACHE STRING "Further options for the asset baker, as a list")
