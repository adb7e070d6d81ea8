/*
 * Turns an encoded picture held in memory into 32-bit pixels through the Windows Imaging
 * Component. Decode checks the input, sets up COM, creates the factory and has FirstFrameAsBgra
 * build the chain from bytes to converted frame, then checks the size and copies the pixels out.
 * The WIC calls report to one Outcome, so the first failure ends the work and supplies the error
 * text.
 */
#include "WicDecoder.h"

#include "ComApartment.h"

#include <wincodec.h>
#include <windows.h>
#include <wrl/client.h>

#include <climits>
#include <cstdio>

using Microsoft::WRL::ComPtr;
using win::ComApartment;

namespace resources {

namespace {

// Larger pictures are refused before any memory is taken for them.
constexpr UINT maxSide = 16384;

// The last COM call made and what it returned, for the error text.
struct Outcome
{
    const char* step = "";
    HRESULT result = S_OK;

    // Successful calls are recorded too, so Failure() has to be called before another Check
    // overwrites the step.
    bool Check(const char* name, HRESULT hr)
    {
        step = name;
        result = hr;
        return SUCCEEDED(hr);
    }
    DecodedPicture Failure() const
    {
        char text[96];
        std::snprintf(text, sizeof text, "%s failed (0x%08lx)", step,
                      static_cast<unsigned long>(result));
        return {{}, text};
    }
};

// The source reads from `data` without copying it, so those bytes must stay valid until the pixels
// are copied out.
ComPtr<IWICBitmapSource> FirstFrameAsBgra(IWICImagingFactory& factory, Bytes data, Outcome& out)
{
    ComPtr<IWICStream> stream;
    ComPtr<IWICBitmapDecoder> decoder;
    ComPtr<IWICBitmapFrameDecode> frame;
    ComPtr<IWICBitmapSource> bgra;
    // WIC only reads through a memory stream; the missing const is its API's.
    BYTE* bytes = const_cast<BYTE*>(data.data());
    // The && chain stops at the first failure, so no later call goes through a null pointer.
    const bool ok =
        out.Check("CreateStream", factory.CreateStream(&stream)) &&
        out.Check("InitializeFromMemory",
                  stream->InitializeFromMemory(bytes, static_cast<DWORD>(data.size()))) &&
        out.Check("CreateDecoderFromStream",
                  factory.CreateDecoderFromStream(stream.Get(), nullptr,
                                                  WICDecodeMetadataCacheOnDemand, &decoder)) &&
        out.Check("GetFrame", decoder->GetFrame(0, &frame)) &&
        out.Check("WICConvertBitmapSource",
                  WICConvertBitmapSource(GUID_WICPixelFormat32bppBGRA, frame.Get(), &bgra));
    return ok ? bgra : nullptr;
}

} // namespace

DecodedPicture WicDecoder::Decode(Bytes data) const
{
    if (data.empty() || data.size() > ULONG_MAX)
        return {{}, "No picture data"};
    // Declared before the ComPtrs, so they release their objects before the apartment is left.
    ComApartment com;
    if (!com.usable())
        return {{}, "COM is not available on this thread"};
    Outcome out;
    ComPtr<IWICImagingFactory> factory;
    if (!out.Check("CoCreateInstance(WICImagingFactory)",
                   CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                    IID_PPV_ARGS(&factory))))
        return out.Failure();
    const ComPtr<IWICBitmapSource> source = FirstFrameAsBgra(*factory.Get(), data, out);
    UINT width = 0;
    UINT height = 0;
    if (!source || !out.Check("GetSize", source->GetSize(&width, &height)))
        return out.Failure();
    // With sides up to 16384 a row takes at most 65,536 bytes and the picture 1,073,741,824, so
    // the UINT sizes passed to CopyPixels cannot overflow.
    if (width == 0 || height == 0 || width > maxSide || height > maxSide) {
        char text[64];
        std::snprintf(text, sizeof text, "Picture too large (%u x %u)", width, height);
        return {{}, text};
    }
    // Little-endian BGRA bytes read as one 32-bit word are 0xAARRGGBB.
    Pixels pixels{int(width), int(height), std::vector<std::uint32_t>(std::size_t(width) * height)};
    if (!out.Check("CopyPixels",
                   source->CopyPixels(nullptr, width * 4, UINT(pixels.argb.size() * 4),
                                      reinterpret_cast<BYTE*>(pixels.argb.data()))))
        return out.Failure();
    return {std::move(pixels), {}};
}

} // namespace resources
