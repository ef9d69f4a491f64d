#pragma once

// For the launch benchmark: when the environment variable LUMENO_REPORT_PHOTO_PAINT is set,
// the program writes one line to its standard output each time the canvas has finished
// painting a photo ("photo painted preview" for the quick reduced picture shown while the
// photo is still being read, "photo painted sharp" for the photo itself). Without the
// variable nothing is installed.
namespace photoPaintReport {

void installWhenAsked();

} // namespace photoPaintReport
