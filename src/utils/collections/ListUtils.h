#pragma once

// All of ListUtils, which is kept by subject in these headers.

#include "utils/collections/ListAccess.h"
#include "utils/collections/ListCopies.h"
#include "utils/collections/ListEditing.h"
#include "utils/collections/ListOrder.h"
#include "utils/collections/ListSearch.h"
#include "utils/collections/ListText.h"
