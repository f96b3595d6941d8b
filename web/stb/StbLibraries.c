/* The stb libraries the renderer uses (image loading, font rasterising), compiled here: the desktop build
   links Debian's libstb, which the browser build cannot. */
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>
