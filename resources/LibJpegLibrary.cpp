/*
 * Opens libjpeg at run time with dlopen and fills the public function pointers by name. The first
 * failure is kept as text in error_, so an empty error_ means every pointer can be called.
 */
#include "LibJpegLibrary.h"

#include <dlfcn.h>

namespace resources {

namespace {

std::string LastError(const char* what)
{
    const char* reason = dlerror();
    return std::string(what) + ": " + (reason ? reason : "not found");
}

} // namespace

void LibJpegLibrary::Close::operator()(void* handle) const
{
    // unique_ptr calls this only for a non-null handle, so a failed dlopen never reaches dlclose.
    dlclose(handle);
}

LibJpegLibrary::LibJpegLibrary() : LibJpegLibrary(LIBJPEG_SONAME) {}

LibJpegLibrary::LibJpegLibrary(const char* soname) : handle_(dlopen(soname, RTLD_NOW | RTLD_LOCAL))
{
    if (!handle_) {
        error_ = LastError("libjpeg could not be opened");
        return;
    }
    const auto find = [this](auto& function, const char* name) {
        function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(
            dlsym(handle_.get(), name));
        // dlerror forgets a failure once it has been read or another dl call succeeds, so the text
        // is taken before the next lookup.
        if (!function && error_.empty())
            error_ = LastError(name);
    };
    find(std_error, "jpeg_std_error");
    find(create_decompress, "jpeg_CreateDecompress");
    find(destroy_decompress, "jpeg_destroy_decompress");
    find(mem_src, "jpeg_mem_src");
    find(read_header, "jpeg_read_header");
    find(start_decompress, "jpeg_start_decompress");
    find(read_scanlines, "jpeg_read_scanlines");
    find(finish_decompress, "jpeg_finish_decompress");
}

} // namespace resources
