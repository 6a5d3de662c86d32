#include "core/CMyString.h"

CMyString::CMyString() = default;

CMyString::~CMyString() = default;
