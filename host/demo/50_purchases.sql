-- Three suppliers, two currencies, a shelf of parts, one approved purchase and one draft with their lines, a
-- return, two issues to the workshop and two business documents of the parts desk.

insert into BA_qxqp_repair_gonghuoshang_info (gys_code, gys_name, lxr, phone)
values
    ('G01', '上海汽配批发', '王强', '021-65550101'),
    ('G02', '广州配件城', '陈敏', '020-83330202'),
    ('G03', '北京润滑油公司', '赵磊', '010-62220303');

insert into fb_bzbm (namez, rmbhl) values ('人民币', 1), ('美元', 7.1200);

insert into KWT_qxqp_qipei_KC_kucun_main (pjbm, pjmc, cx, dw, cd, pycode, ck, kcsl)
values
    ('A001', '机油', '通用', '桶', '上海', 'JY', '总库', 24),
    ('A002', '机油滤清器', '桑塔纳', '个', '广州', 'JYLQQ', '总库', 40),
    ('A003', '刹车片', '捷达', '套', '长春', 'SCP', '总库', 12),
    ('A004', '火花塞', '通用', '个', '天津', 'HHS', '总库', 60),
    ('A005', '雨刮片', '通用', '对', '上海', 'YGP', '总库', 18);

insert into KWT_qxqp_qipei_JH_Stock_main (yw_code, zd_date, gys, fphm, zje, ck, bz, zt, xszt, sh)
values
    ('20240301093015', '2024-03-01 09:30:15', '上海汽配批发', 'FP0301', 420, '总库', '', '已入帐', 0, 1),
    ('20240312141002', '2024-03-12 14:10:02', '广州配件城', '', 360, '总库', '', '未入帐', 0, 0);

insert into KWT_qxqp_qipei_JH_Stock_detail (yw_code, pjbm, pjmc, cd, by_1, dw, by_2, bz, hl, sl, dj, je)
values
    ('20240301093015', 'A001', '机油', '上海', '通用', '桶', 'JY', '人民币', 1, 6, 45, 270),
    ('20240301093015', 'A004', '火花塞', '天津', '通用', '个', 'HHS', '人民币', 1, 10, 15, 150),
    ('20240312141002', 'A002', '机油滤清器', '广州', '桑塔纳', '个', 'JYLQQ', '人民币', 1, 20, 18, 360);

insert into KWT_qxqp_qipei_JH_Cancel_main (yw_code, gys, zd_date, zje, ck, zt, ys_date, sh)
values ('TH0000001', '广州配件城', '2024-03-13 10:00:00', 36, '总库', '未入帐', null, 0);

insert into KWT_qxqp_qipei_GJ_outstore_main (yw_code, rq, lymc, lyr, zje, ck, bz, zt, lybh, xszt, lllx, sh)
values
    ('LY0000001', '2024-03-04 08:40:00', '机修车间', '李师傅', 90, '总库', '', '已领用', 'B01', 0, '1', 1),
    ('LY0000002', '2024-03-11 16:20:00', '美容车间', '周师傅', 45, '总库', '', '未审核', 'B02', 0, '4', 0);

insert into KWT_qxqp_qipei_PX_main (yw_code, gys, gys_code, ck, ck_code, zd_date, zje, bz)
values
    ('PX0000001', '上海汽配批发', 'G01', '总库', 'C01', '2024-03-02 10:00:00', 225, ''),
    ('PX0000002', '北京润滑油公司', 'G03', '总库', 'C01', '2024-03-09 15:30:00', 135, '');

insert into KWT_qxqp_qipei_PX_detail (yw_code, hh, sp_code, spmc, gys_code, ygys_code, sl, dj, je)
values
    ('PX0000001', 1, 'A001', '机油', 'G01', 'G01', 3, 45, 135),
    ('PX0000001', 2, 'A005', '雨刮片', 'G01', 'G02', 3, 30, 90),
    ('PX0000002', 1, 'A001', '机油', 'G03', 'G03', 3, 45, 135);
