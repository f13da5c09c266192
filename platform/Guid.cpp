/*
 * Makes a random UUID with libuuid and formats it in upper case.
 */
#include "Guid.h"

#include <uuid/uuid.h>

std::string NewGuidText()
{
    uuid_t id;
    uuid_generate_random(id);
    char text[37];
    uuid_unparse_upper(id, text);
    return text;
}
