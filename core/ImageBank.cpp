#include "core/ImageBank.h"

ImageBank& getImageBank() {
    static ImageBank bank;
    return bank;
}

void ImageBank::load() {}
