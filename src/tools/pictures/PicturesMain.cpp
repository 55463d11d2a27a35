/*
 * Runs the drawing from the command line, returning 2 for a wrong argument count and 1 for an
 * exception, whose message goes to stderr.
 */
#include "tools/pictures/EventPictures.h"

#include <fmt/format.h>

#include <exception>

int main(int argc, char** argv)
{
    if (argc != 3) {
        fmt::print(stderr, "usage: quorvel-pictures ART_FOLDER OUTPUT_FOLDER\n");
        return 2;
    }
    try {
        quorvel::pictures::DrawEventPictures(argv[1], argv[2]);
    } catch (const std::exception& error) {
        fmt::print(stderr, "quorvel-pictures: {}\n", error.what());
        return 1;
    }
}
