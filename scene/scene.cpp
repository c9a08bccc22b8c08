// The open box and the icosahedron in immediate mode, kept in one display list.
#include "scene/scene.h"

#include <GL/gl.h>

int sceneListPending = 1;
unsigned int sceneList = 0;

namespace {

// Each vertex's normal is its own position: GL_NORMALIZE rescales it, and the
// box faces shade smoothly, like patches of a sphere.
template <typename FaceTable, std::size_t N>
void drawFaceTable(GLenum mode, const FaceTable& faces, const std::array<Vertex, N>& vertices) {
    for (const auto& face : faces) {
        glBegin(mode);
        for (const int index : face) {
            const Vertex& v = vertices[static_cast<std::size_t>(index)];
            glNormal3fv(v.data());
            glVertex3fv(v.data());
        }
        glEnd();
    }
}

}  // namespace

void drawOpenBox() {
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, blue.data());
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, black.data());
    drawFaceTable(GL_QUADS, boxFaces, boxVertices);
}

void drawIcosahedron() {
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, white.data());
    drawFaceTable(GL_TRIANGLES, icosahedronFaces, icosahedronVertices);
}

void drawScene() {
    if (sceneListPending == 0) {
        glCallList(sceneList);
        return;
    }
    const GLuint list = glGenLists(1);
    if (list == 0) {
        // No list to be had this frame: draw directly and try again next frame.
        drawOpenBox();
        drawIcosahedron();
        return;
    }
    sceneListPending = 0;
    sceneList = list;
    // Recorded, then called: drivers differ in which material they apply to
    // geometry drawn while a list is compiled and executed at once.
    glNewList(sceneList, GL_COMPILE);
    drawOpenBox();
    drawIcosahedron();
    glEndList();
    glCallList(sceneList);
}
