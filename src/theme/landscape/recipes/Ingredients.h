#pragma once

// Everything that a recipe can be made of.
#include "theme/landscape/figures/Animals.h"
#include "theme/landscape/figures/Buildings.h"
#include "theme/landscape/figures/Landmarks.h"
#include "theme/landscape/figures/Plants.h"
#include "theme/landscape/figures/Rocks.h"
#include "theme/landscape/figures/Trees.h"
#include "theme/landscape/figures/Vehicles.h"
#include "theme/landscape/motifs/Forest.h"
#include "theme/landscape/motifs/Land.h"
#include "theme/landscape/motifs/Placing.h"
#include "theme/landscape/motifs/Sky.h"
#include "theme/landscape/motifs/Water.h"
#include "theme/landscape/motifs/Weather.h"
