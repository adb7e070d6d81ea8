#pragma once

#include <cstdio> // jpeglib.h needs FILE
#include <memory>
#include <string>

#include <jpeglib.h>

namespace resources {

// libjpeg, opened for as long as this lives. A decoding touches nearly all of the library's
// half a megabyte of code and tables; closed again, none of it stays resident.
class LibJpegLibrary
{
public:
    // The libjpeg the program was built with.
    LibJpegLibrary();
    // The library of that file name, as the dynamic linker finds it.
    explicit LibJpegLibrary(const char* soname);

    // Empty when every function below was found; otherwise why not.
    const std::string& error() const { return error_; }

    decltype(&jpeg_std_error) std_error = nullptr;
    decltype(&jpeg_CreateDecompress) create_decompress = nullptr;
    decltype(&jpeg_destroy_decompress) destroy_decompress = nullptr;
    decltype(&jpeg_mem_src) mem_src = nullptr;
    decltype(&jpeg_read_header) read_header = nullptr;
    decltype(&jpeg_start_decompress) start_decompress = nullptr;
    decltype(&jpeg_read_scanlines) read_scanlines = nullptr;
    decltype(&jpeg_finish_decompress) finish_decompress = nullptr;

private:
    struct Close
    {
        void operator()(void* handle) const;
    };

    std::unique_ptr<void, Close> handle_;
    std::string error_;
};

} // namespace resources
