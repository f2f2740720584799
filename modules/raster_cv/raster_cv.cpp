// quillmere-raster.so: OpenCV's polygon and line drawing behind the C interface of
// draw/raster_module.h. A cv::Mat header is laid over the caller's buffer: no copy.
#include <cstdint>
#include <new>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <vector>

#include "draw/raster_module.h"

namespace {

// Error codes returned across the C interface, next to 0 for a drawing that completed.
constexpr int32_t kNoMemory = -4, kBadArgument = -5;

// Runs the drawing and turns any exception into a return code, so no exception crosses the extern
// "C" boundary. std::bad_alloc, or a cv::Exception whose code is StsNoMem, gives kNoMemory; any
// other cv::Exception or thrown value gives kBadArgument.
template <typename F>
int32_t guarded(F&& draw) {
  try {
    draw();
    return 0;
  } catch (const std::bad_alloc&) {
    return kNoMemory;
  } catch (const cv::Exception& e) {
    return e.code == cv::Error::StsNoMem ? kNoMemory : kBadArgument;
  } catch (...) {
    return kBadArgument;
  }
}

}  // namespace

extern "C" {

// Draws the closed polygon whose count points sit in xy as x,y pairs into the 8-bit coverage
// buffer of bpr bytes per row, writing 255 where it covers. A thickness of 0 or less fills the
// polygon; above 0 strokes its closed outline at that thickness.
__attribute__((visibility("default"))) int32_t qm_raster_polygon(uint8_t* coverage, int32_t width,
                                                                 int32_t height, int32_t bpr,
                                                                 const int32_t* xy, int32_t count,
                                                                 int32_t antialias,
                                                                 int32_t thickness) {
  return guarded([&] {
    std::vector<cv::Point> p(static_cast<size_t>(count));
    // Copies each x,y pair into cv::Point, because OpenCV takes its own point type rather than the
    // flat int32_t array.
    for (int32_t i = 0; i < count; ++i) p[size_t(i)] = cv::Point(xy[2 * i], xy[2 * i + 1]);
    // The Mat header takes bpr as its row step, so padded rows are honoured and OpenCV writes
    // straight into the caller's memory.
    cv::Mat m(height, width, CV_8UC1, coverage, size_t(bpr));
    const cv::Point* contour = p.data();
    const int n = int(count);
    // LINE_AA blends the edges into partial coverage values, while LINE_8 writes only whole pixels
    // at 255.
    const int line = antialias ? cv::LINE_AA : cv::LINE_8;
    if (thickness <= 0)
      cv::fillPoly(m, &contour, &n, 1, cv::Scalar(255), line, 0);
    else
      cv::polylines(m, &contour, &n, 1, true, cv::Scalar(255), thickness, line, 0);
  });
}

// Draws the segment from (x0, y0) to (x1, y1) into coverage at value 255 with the given thickness.
// Exceptions come back as codes through guarded, as for the polygon.
__attribute__((visibility("default"))) int32_t qm_raster_line(uint8_t* coverage, int32_t width,
                                                              int32_t height, int32_t bpr,
                                                              int32_t x0, int32_t y0, int32_t x1,
                                                              int32_t y1, int32_t antialias,
                                                              int32_t thickness) {
  return guarded([&] {
    cv::Mat m(height, width, CV_8UC1, coverage, size_t(bpr));
    cv::line(m, cv::Point(x0, y0), cv::Point(x1, y1), cv::Scalar(255), thickness,
             antialias ? cv::LINE_AA : cv::LINE_8, 0);
  });
}

}  // extern "C"
