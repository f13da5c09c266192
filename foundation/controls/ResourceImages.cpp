/*
 * Finds an embedded bitmap by id with a linear scan of the generated table; the first entry with
 * that id wins.
 */
#include "ResourceImages.h"

// Generated at build time (EmbedImages.cmake).
extern const ResourceImage kEmbeddedResourceImages[];
extern const std::size_t kEmbeddedResourceImageCount;

const ResourceImage* FindResourceImage(int id)
{
    for (std::size_t i = 0; i < kEmbeddedResourceImageCount; ++i)
        if (kEmbeddedResourceImages[i].id == id)
            return &kEmbeddedResourceImages[i];
    return nullptr;
}
