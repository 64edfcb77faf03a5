/*
 * Declares the one call that registers the overlay's reflected types.
 */
#pragma once

void RegisterOverlayTypes();
