#pragma once
#include "toolkit/controls.h"

// The named pictures of the resources folder. Each is read the first time it is
// asked for and then held for the whole run: every later call returns the very same
// object (windows tell a chosen choice button from the others by that identity).
// A picture that cannot be had yields nothing and is tried again at the next call.
#define HALVORAN_PICTURES(X)                              \
    X(sunset, "sunset")                                   \
    X(beach1, "beach1.jpg")                               \
    X(Bluff, "Bluff.jpg")                                 \
    X(Cherry, "Cherry.jpg")                               \
    X(Beach3, "Beach3.jpg")                               \
    X(Beach22, "Beach22.jpg")                             \
    X(Beach4, "Beach4.jpg")                               \
    X(Dune2, "Dune2.jpg")                                 \
    X(Gray, "Gray.jpg")                                   \
    X(Apple2, "Apple2")                                   \
    X(White, "White.jpg")                                 \
    X(Marrowdene11, "Marrowdene11.jpg")                   \
    X(Marrowdene13, "Marrowdene13.jpg")                   \
    X(Dune3, "Dune3.jpg")                                 \
    X(beach1C, "beach1C.jpg")                             \
    X(Beach3c, "Beach3c.jpg")                             \
    X(Beach22c, "Beach22c.jpg")                           \
    X(Beach4c, "Beach4c.jpg")                             \
    X(Apple2c, "Apple2c.jpg")                             \
    X(Dune3c, "Dune3c.jpg")                               \
    X(Bluffc, "Bluffc.jpg")                               \
    X(Grayc, "Grayc.jpg")                                 \
    X(Cherryc, "Cherryc.jpg")                             \
    X(Whitec, "Whitec.jpg")                               \
    X(sunsetc, "sunsetc.jpg")                             \
    X(Bluff_med, "Bluff_med.jpg")                         \
    X(Blog, "Blog.jpg")                                   \
    X(Cart1, "Cart.jpg")                                  \
    X(Help, "Help.jpg")                                   \
    X(Home2, "Home2.jpg")                                 \
    X(radOn, "radOn.jpg")                                 \
    X(radOff, "radOff.jpg")                               \
    X(lighthouseTerms2, "lighthouseTerms2.jpg")           \
    X(Terminology, "Terminology.jpg")                     \
    X(Fire, "Fire.jpg")                                   \
    X(FireC, "FireC")                                     \
    X(vocabulary, "vocabulary.jpg")                       \
    X(gradient, "gradient.jpg")                           \
    X(breakers, "breakers")                               \
    X(BreakersC, "BreakersC")                             \
    X(MarrowdeneNitec, "MarrowdeneNitec.jpg")             \
    X(MarrowdeneNite, "MarrowdeneNite.jpg")               \
    X(TV, "TV.jpg")                                       \
    X(AboutQRT7B, "AboutQRT7.jpg")                        \
    X(QRT7BOstrel, "QRT7-Ostrel.jpg")

namespace catalogue {

#define HALVORAN_DECLARE_PICTURE(name, file) toolkit::Picture name();
HALVORAN_PICTURES(HALVORAN_DECLARE_PICTURE)
#undef HALVORAN_DECLARE_PICTURE

// Every entry as (accessor name, file name), in catalogue order.
struct Entry {
    const char* name;
    const char* fileName;
    toolkit::Picture (*accessor)();
};
const QList<Entry>& entries();
// The picture of an entry by its accessor name (nothing for an unknown name).
toolkit::Picture byName(const QString& name);

} // namespace catalogue
