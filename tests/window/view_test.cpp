// The scene seen from other sides, and the projection when the window changes size.
#include <gtest/gtest.h>

#include "harness/viewer_window.h"
#include "support/probe.h"

#include "app/viewer.h"
#include "support/reference.h"

#include <GL/gl.h>

#include <cmath>

namespace {

// The orientation under which the model's direction `from` points at the viewer.
// toMatrix rotates by the conjugate, so this is the conjugate of the textbook
// rotation taking `from` onto +z.
Quaternion facingViewer(const reference::Vec3& from) {
    // The direction need not be a unit vector: dividing its z by n gives the cosine of its angle
    // to +z. For (-1, -1, -1), n is 1.732 and the cosine -0.577, so the turn is about 125.3
    // degrees around (-1, 1, 0).
    const double n = std::sqrt(reference::dot(from, from));
    const reference::Vec3 axis = reference::cross(from, {0.0, 0.0, 1.0});
    return reference::rounded(reference::conjugate(reference::axisAngle(axis, std::acos(from[2] / n))));
}

class View : public testing::Test {
protected:
    // The tests change the global viewer, so each starts from a reset; if that fails, the fatal
    // assertion keeps the test's body from running.
    void SetUp() override { ASSERT_TRUE(ViewerWindow::open().reset()); }
    ViewerWindow& window = ViewerWindow::open();
};

TEST_F(View, FromCornerZerosSideTheThreeFacesHideTheIcosahedron) {
    const reference::Vec3 cornerZero{-1.0, -1.0, -1.0};
    viewer.orientation = facingViewer(cornerZero);
    // Checks the helper before any pixel is judged: the corner lies sqrt(3) from the origin, so
    // its z can reach that only if it points straight at the viewer.
    ASSERT_NEAR(reference::appliedByOpenGL(toMatrix(viewer.orientation), cornerZero)[2], std::sqrt(3.0),
                1e-5);

    const Image frame = window.redraw();
    const PixelRegion whitish = regionOf(frame, isWhitish);
    const PixelRegion blue = regionOf(frame, isBlue);
    EXPECT_EQ(whitish.count, 0) << "icosahedron showing; kept as " << saveForInspection(frame, "corner-zero");
    EXPECT_GT(blue.count, 50000);
    EXPECT_TRUE(isBlue(meanAround(frame, 256, 256))) << "centre is " << meanAround(frame, 256, 256);
}

TEST_F(View, FromTheOppositeCornerTheIcosahedronStandsInFront) {
    const reference::Vec3 oppositeCorner{1.0, 1.0, 1.0};
    viewer.orientation = facingViewer(oppositeCorner);
    ASSERT_NEAR(reference::appliedByOpenGL(toMatrix(viewer.orientation), oppositeCorner)[2], std::sqrt(3.0),
                1e-5);

    const Image frame = window.redraw();
    const PixelRegion whitish = regionOf(frame, isWhitish);
    EXPECT_TRUE(probeColour(frame, 256, 256, {255, 255, 255}, 40))
        << "kept as " << saveForInspection(frame, "opposite-corner");
    EXPECT_GT(whitish.count, 60000) << "the icosahedron should show whole";
    // Pixels 0 to 511 have their middle at 255.5.
    EXPECT_NEAR(whitish.centreX, 255.5, 2.0);
    EXPECT_NEAR(whitish.centreY, 255.5, 2.0);
}

TEST_F(View, WideWindowKeepsTheSceneUnstretched) {
    // Measured before the resize, as the size to compare with.
    const PixelRegion square = regionOf(window.picture(), isWhitish);
    // An orientation and a zoom unlike the defaults, so that a resize which reset either would
    // show.
    const Quaternion turned = facingViewer({0.2, 0.3, 1.0});
    viewer.orientation = turned;
    viewer.zoomScale = 1.5f;

    ASSERT_TRUE(window.resize(1024, 512));
    double projection[16];
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    // The matrix is stored by columns, so elements 0 and 5 are the x and y scales; 1024 / 512
    // makes y's twice x's.
    EXPECT_DOUBLE_EQ(projection[5] / projection[0], 2.0) << "aspect ratio";
    EXPECT_EQ(viewer.orientation.w, turned.w);
    EXPECT_EQ(viewer.orientation.x, turned.x);
    EXPECT_EQ(viewer.orientation.y, turned.y);
    EXPECT_EQ(viewer.orientation.z, turned.z);
    EXPECT_EQ(viewer.zoomScale, 1.5f);

    // Back to the view in which the square was measured, or the sizes would differ by the turn and
    // the zoom.
    viewer.orientation = identityQuaternion;
    viewer.zoomScale = 1.0f;
    const Image wide = window.redraw();
    ASSERT_EQ(wide.width, 1024);
    const PixelRegion stretched = regionOf(wide, isWhitish);
    // The same height of window shows the icosahedron at the same size.
    EXPECT_NEAR(stretched.width(), square.width(), 2) << "kept as " << saveForInspection(wide, "wide-window");
    EXPECT_NEAR(stretched.height(), square.height(), 2);
    EXPECT_NEAR(stretched.centreX, 511.5, 1.0);
    EXPECT_NEAR(stretched.centreY, 255.5, 1.0);
}

TEST_F(View, ZeroHeightGivesAFiniteProjection) {
    // Calls the handler directly, leaving the real window's size alone. Dividing the width by this
    // height would put an infinity or a NaN in the matrix.
    onReshape(512, 0);
    double projection[16];
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    for (const double element : projection) {
        EXPECT_TRUE(std::isfinite(element));
    }
    // The height is kept as it was given, even though the projection must cope with zero.
    EXPECT_EQ(viewer.windowHeight, 0);
    // Restores the projection and stored size for whatever uses the viewer next.
    onReshape(512, 512);
}

}  // namespace
