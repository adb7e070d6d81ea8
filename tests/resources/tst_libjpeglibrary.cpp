/*
 * Checks that libjpeg is loaded at run time and stays in the process just as long as the object
 * that opened it. Linux's /proc/self/maps shows whether it is mapped before, during and after.
 */
#include "LibJpegLibrary.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

using resources::LibJpegLibrary;

namespace {

bool LibjpegMapped()
{
    std::ifstream maps("/proc/self/maps");
    const std::string text{std::istreambuf_iterator<char>(maps), std::istreambuf_iterator<char>()};
    return text.find("/libjpeg.so") != std::string::npos;
}

} // namespace

TEST(LibJpegLibrary, FindsEveryFunctionAndLetsTheLibraryGoAfter)
{
    // Were the library mapped already, the last check could not tell whether the destructor
    // released it.
    ASSERT_FALSE(LibjpegMapped()) << "this test must not link libjpeg itself";
    {
        const LibJpegLibrary library;
        EXPECT_EQ(library.error(), "");
        EXPECT_TRUE(library.std_error && library.create_decompress && library.destroy_decompress &&
                    library.mem_src && library.read_header && library.start_decompress &&
                    library.read_scanlines && library.finish_decompress);
        EXPECT_TRUE(LibjpegMapped());
    }
    EXPECT_FALSE(LibjpegMapped());
}

TEST(LibJpegLibrary, MissingLibraryIsAnError)
{
    const LibJpegLibrary library("libtolvi-no-such-library.so.0");
    // `rfind` with position 0 can match at the very start alone, so this is a starts-with test.
    EXPECT_EQ(library.error().rfind("libjpeg could not be opened: ", 0), 0u) << library.error();
    EXPECT_EQ(library.read_header, nullptr);
}

TEST(LibJpegLibrary, LibraryWithoutTheFunctionsIsAnError)
{
    // The C library opens fine but has no JPEG functions, so the error names the first one looked
    // up.
    const LibJpegLibrary library("libc.so.6");
    EXPECT_EQ(library.error().rfind("jpeg_std_error: ", 0), 0u) << library.error();
}
