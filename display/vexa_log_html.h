// The HTML form of a log of the main display, shared by the one-shot export
// and the session log: the page's opening (title with the time, one class a
// palette colour), one span a colour run, and the closing that ends the page.
#pragma once

#include <string>
#include <string_view>

constexpr char kLogHtmlFooter[] = "\n</tt></pre></body>\n</html>\n";

// The page up to and including "<body><pre><tt>\n", titled with the local
// time now.
void append_log_html_header(std::string& out);
// One run of text in the colour the attribute and colour code name, escaped.
void append_log_html_span(std::string& out, int attr, int color_code, std::string_view text);
