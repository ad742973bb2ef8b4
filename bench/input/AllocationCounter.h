#pragma once

// Number of operator new calls in this program so far.
long AllocationCount();
