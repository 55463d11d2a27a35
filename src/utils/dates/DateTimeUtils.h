#pragma once

// All of DateTimeUtils, which is kept by subject in these headers.

#include "utils/dates/DateMath.h"
#include "utils/dates/DateReading.h"
#include "utils/dates/DateWriting.h"
#include "utils/dates/MergedDates.h"
#include "utils/dates/SpanText.h"
