/*
 * Reads the JSON of the notice board into plain records and writes notices and pictures as log
 * text. Each record lists its fields once in Visit: ParseRecord walks that list to fill a new
 * record, and RecordText walks it to write the lines. NoticeInfoList nests NoticeInfo, which nests
 * PicInfo, so a wrong type at any depth ends the whole read and leaves the outermost record with
 * its defaults.
 */
#pragma once
// NoticeInfo: one notice of the publisher's notice board, with its pictures; NoticeInfoList is the
// "_notice_list" answer that holds them.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/editions/pirsk/records/record_json.h"

namespace Pirsk {

struct PicInfo {
    std::string picPath;
    // Any integer that fits 32 bits is accepted, named or not: 1 logs as "PORTRAIT", 7 logs as
    // "7".
    ePIRSK_SCREENDIR screenDir = ePIRSK_SCREENDIR::SENSOR;
    std::string hashValue;

    // S is deduced const when a record is written and non-const when it is read, so one list
    // serves both.
    template <class S, class V>
    static void Visit(S& self, V&& v) {
        v("picPath", self.picPath);
        v("screenDir", self.screenDir);
        v("hashValue", self.hashValue);
    }
    std::string ToString() const { return RecordText(*this); }
};

struct NoticeInfo {
    std::string msg_id;
    std::string open_id;
    std::string msg_url;
    std::string msg_type;
    std::string msg_scene;
    // The times are text: a JSON number here fails the read of the whole record.
    std::string start_time;
    std::string end_time;
    std::string update_time;
    std::string content_type;
    std::string msg_order;
    std::string msg_title;
    std::string msg_content;
    std::string content_url;
    // Logged as a count and then the lines of each picture: two pictures give "picArray:2" and six
    // field lines.
    std::vector<PicInfo> picArray;

    template <class S, class V>
    static void Visit(S& self, V&& v) {
        v("msg_id", self.msg_id);
        v("open_id", self.open_id);
        v("msg_url", self.msg_url);
        v("msg_type", self.msg_type);
        v("msg_scene", self.msg_scene);
        v("start_time", self.start_time);
        v("end_time", self.end_time);
        v("update_time", self.update_time);
        v("content_type", self.content_type);
        v("msg_order", self.msg_order);
        v("msg_title", self.msg_title);
        v("msg_content", self.msg_content);
        v("content_url", self.content_url);
        v("picArray", self.picArray);
    }
    // Broken text and "{}" both give a record of defaults; only the "errro:" line tells them
    // apart.
    static NoticeInfo ParseJson(std::string_view json) { return ParseRecord<NoticeInfo>(json); }
    /// One line per field; the pictures follow as their own text forms.
    std::string ToString() const { return RecordText(*this); }

    // The getters return references into this record, so copy a value that must outlive the record
    // or a later set.
    const std::string& _msg_id() const { return msg_id; }
    void _msg_id(std::string value) { msg_id = std::move(value); }
    const std::string& _open_id() const { return open_id; }
    void _open_id(std::string value) { open_id = std::move(value); }
    const std::string& _msg_url() const { return msg_url; }
    void _msg_url(std::string value) { msg_url = std::move(value); }
    const std::string& _msg_type() const { return msg_type; }
    void _msg_type(std::string value) { msg_type = std::move(value); }
    const std::string& _msg_scene() const { return msg_scene; }
    void _msg_scene(std::string value) { msg_scene = std::move(value); }
    const std::string& _start_time() const { return start_time; }
    void _start_time(std::string value) { start_time = std::move(value); }
    const std::string& _end_time() const { return end_time; }
    void _end_time(std::string value) { end_time = std::move(value); }
    const std::string& _update_time() const { return update_time; }
    void _update_time(std::string value) { update_time = std::move(value); }
    const std::string& _content_type() const { return content_type; }
    void _content_type(std::string value) { content_type = std::move(value); }
    const std::string& _msg_order() const { return msg_order; }
    void _msg_order(std::string value) { msg_order = std::move(value); }
    const std::string& _msg_title() const { return msg_title; }
    void _msg_title(std::string value) { msg_title = std::move(value); }
    const std::string& _msg_content() const { return msg_content; }
    void _msg_content(std::string value) { msg_content = std::move(value); }
    const std::string& _content_url() const { return content_url; }
    void _content_url(std::string value) { content_url = std::move(value); }
    const std::vector<PicInfo>& _picArray() const { return picArray; }
    void _picArray(std::vector<PicInfo> value) { picArray = std::move(value); }
};

template <>
struct RecordLogPolicy<NoticeInfo> {
    // Covers NoticeInfo's own fields; pictures are logged under PicInfo's policy, the plain
    // default. An empty open_id stays empty instead of getting a digest.
    static FieldLog Of(std::string_view field) {
        return field == "open_id" ? FieldLog::Digest : FieldLog::Plain;
    }
};

struct NoticeInfoList {
    // Unlike a null member, a null element is an error, so one bad notice empties the whole list.
    std::vector<NoticeInfo> list;

    template <class S, class V>
    static void Visit(S& self, V&& v) {
        v("list", self.list);
    }
};

}  // namespace Pirsk
