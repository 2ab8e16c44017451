// A certificate authority of the test's own, trusted by the shared SSL
// context from then on. The store cannot forget it, but its key is fresh, so
// it vouches only for the certificates the test has it issue.
#pragma once

#include <memory>

#include "tools/reference_server/self_signed_certificate.h"

std::unique_ptr<self_signed_certificate> trusted_test_authority();
