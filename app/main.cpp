// The entry point: hands the project header to the runtime, which never returns.

#include "app/project.h"
#include "runtime/runtime.h"

#ifdef KESTRAVA_HAVE_PROGRAM_IMAGE
#include "content/program_image.h"
#else
#include <vector>
#include "forms/testing/sample_trees.h"
#endif

namespace {
kestrava::Bytes bookImage() {
#ifdef KESTRAVA_HAVE_PROGRAM_IMAGE
    return kestrava::content::programImage();
#else
    // Without the compiled book, sample windows of the same shapes stand in.
    static const auto trees = kestrava::forms::testing::catalogueTrees();
    static const std::vector<std::uint8_t> image = kestrava::forms::testing::catalogueImage(trees);
    return image;
#endif
}
}  // namespace

int main(int argc, char** argv) {
    static const kestrava::runtime::ProjectHeader header = kestrava::app::projectHeader(bookImage());
    kestrava::runtime::ThunRTMain(header, argc, argv);
}
