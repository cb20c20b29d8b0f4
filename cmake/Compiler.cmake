set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})

string(REPLACE "-O3" "-O2" CMAKE_CXX_FLAGS_RELEASE "${CMAKE_CXX_FLAGS_RELEASE}")

add_compile_options(
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual
    -Wno-missing-field-initializers
    -pthread           # as some libraries ask, so that one precompiled header fits every target
    -g1                # line numbers for the stack traces in crash reports
    -ffp-contract=off  # a recorded game must play out alike on every processor
    -ffile-prefix-map=${PROJECT_SOURCE_DIR}/=)

add_compile_definitions(GLM_FORCE_CTOR_INIT $<$<CONFIG:Debug>:PLINKAROO_TRACE>)

if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # GCC 12 sees overlapping copies inside std::string's operator+ where there are none.
    add_compile_options(-Wno-restrict)
endif()

if(PLINKAROO_WERROR)
    add_compile_options(-Werror)
endif()

if(PLINKAROO_SANITIZE)
    add_compile_options(-fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all
                        -fno-omit-frame-pointer -D_GLIBCXX_ASSERTIONS)
    add_link_options(-fsanitize=address,undefined)
endif()

if(PLINKAROO_FUZZ)
    add_compile_options(-fsanitize=fuzzer-no-link)
    add_link_options(-fsanitize=fuzzer-no-link)
endif()
