#pragma once

// Makes the pictures compiled into the program known to the toolkit. Called
// first thing, before the application object exists.
void registerEmbeddedImages();
