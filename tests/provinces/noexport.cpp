// A loadable library without the module entry.
extern "C" int qvTestNotAModule()
{
    return 42;
}
