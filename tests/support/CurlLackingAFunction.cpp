// The HTTP library's first functions, as far as the one before curl_multi_wakeup, and never called.

extern "C" {
void curl_global_init() {}
void curl_slist_append() {}
void curl_slist_free_all() {}
void curl_multi_init() {}
void curl_multi_cleanup() {}
void curl_multi_add_handle() {}
void curl_multi_perform() {}
void curl_multi_info_read() {}
void curl_multi_poll() {}
}
