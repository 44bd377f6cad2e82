#pragma once
#include "platform/user_error.h"
#include "services/web_request.h"

// A request that needs the national system's token goes out only with one: without it
// the service refuses with a status the user can't act on. SendRequest throws
// SignInNeeded instead of sending it; like any error of a handler, it ends the handler
// and the program shows its text, which tells the user to set up the exchange.
class SignInNeeded : public EUserError
{
public:
    SignInNeeded();
};

// Whether the request's Authorization line is "Bearer" with no token after it.
bool LacksToken(const WebRequest &r);
