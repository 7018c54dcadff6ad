-- Four months of repair orders, with their items and parts, insurance and warranty claims, orders printed a
-- second time, and the customers' registrations and licence dates. All dates count back from today, so that
-- every query window finds rows in its usual range.

insert into BA_qxqp_repair_type_info (mc) values ('小修'), ('保养'), ('大修'), ('事故车'), ('报价');

insert into ba_basic_repair_xinzhi_setting (维修性质) values ('普通'), ('保险'), ('三包'), ('索赔'), ('返修');

insert into BA_qxqp_repair_repaircustomer_info
    (customer_id, mc, cx, cz, address, phone, mobile, linkman)
values
    ('KH0007', '京E31K77', '速腾 1.4T', '吴海涛', '东城区东直门内大街5号', '13800000107', '13800000107', '吴海涛'),
    ('KH0008', '京F90A12', '凯美瑞 2.5L', '郑丽', '石景山区鲁谷路66号', '13800000108', '13800000108', '郑丽'),
    ('KH0009', '京G55M03', '途观 2.0T', '冯建华', '顺义区府前街20号', '13800000109', '13800000109', '冯建华'),
    ('KH0010', '京H18B66', '宝马 320Li', '何静', '昌平区府学路12号', '13800000110', '13800000110', '何静');

update BA_qxqp_repair_repaircustomer_info
set regidate = dateadd(day, -150, getdate()), ns_date = dateadd(day, -40, getdate()),
    custsource = '网络', custarea = '海淀',
    custattach = '刘洋', 录入人 = '陈静', linkman = cz, email = customer_id + '@example.com'
where customer_id = 'KH0001';
update BA_qxqp_repair_repaircustomer_info
set regidate = dateadd(day, -120, getdate()), ns_date = dateadd(day, -12, getdate()),
    custsource = '老客户介绍', custarea = '朝阳',
    custattach = '陈静', 录入人 = '王芳', linkman = cz, email = customer_id + '@example.com'
where customer_id = 'KH0002';
update BA_qxqp_repair_repaircustomer_info
set regidate = dateadd(day, -200, getdate()), ns_date = dateadd(day, -25, getdate()),
    custsource = '网络', custarea = '朝阳',
    custattach = '陈静', 录入人 = '王芳', linkman = cz, email = customer_id + '@example.com'
where customer_id = 'KH0003';
update BA_qxqp_repair_repaircustomer_info
set regidate = dateadd(day, -90, getdate()), ns_date = dateadd(day, -8, getdate()),
    custsource = '老客户介绍', custarea = '朝阳',
    custattach = '刘洋', 录入人 = '刘洋', linkman = cz, email = customer_id + '@example.com'
where customer_id = 'KH0004';
update BA_qxqp_repair_repaircustomer_info
set regidate = dateadd(day, -60, getdate()), ns_date = dateadd(day, -70, getdate()),
    custsource = '老客户介绍', custarea = '海淀',
    custattach = '王芳', 录入人 = '陈静', linkman = cz, email = customer_id + '@example.com'
where customer_id = 'KH0005';
update BA_qxqp_repair_repaircustomer_info
set regidate = dateadd(day, -45, getdate()), ns_date = dateadd(day, -3, getdate()),
    custsource = '网络', custarea = '朝阳',
    custattach = '陈静', 录入人 = '王芳', linkman = cz, email = customer_id + '@example.com'
where customer_id = 'KH0006';
update BA_qxqp_repair_repaircustomer_info
set regidate = dateadd(day, -20, getdate()), ns_date = dateadd(day, -15, getdate()),
    custsource = '老客户介绍', custarea = '朝阳',
    custattach = '陈静', 录入人 = '陈静', linkman = cz, email = customer_id + '@example.com'
where customer_id = 'KH0007';
update BA_qxqp_repair_repaircustomer_info
set regidate = dateadd(day, -12, getdate()), ns_date = dateadd(day, -120, getdate()),
    custsource = '网络', custarea = '朝阳',
    custattach = '王芳', 录入人 = '王芳', linkman = cz, email = customer_id + '@example.com'
where customer_id = 'KH0008';
update BA_qxqp_repair_repaircustomer_info
set regidate = dateadd(day, -6, getdate()), ns_date = dateadd(day, -2, getdate()),
    custsource = '路过', custarea = '海淀',
    custattach = '刘洋', 录入人 = '刘洋', linkman = cz, email = customer_id + '@example.com'
where customer_id = 'KH0009';
update BA_qxqp_repair_repaircustomer_info
set regidate = dateadd(day, -3, getdate()), ns_date = dateadd(day, -200, getdate()),
    custsource = '老客户介绍', custarea = '朝阳',
    custattach = '陈静', 录入人 = '刘洋', linkman = cz, email = customer_id + '@example.com'
where customer_id = 'KH0010';

insert into KWT_qxqp_wtd_repair_main
    (yw_code, yw_date, jc_date, gjwg_date, js_date, cc_date,
     cp, cz, cx, jcr, gzk, fdjhm, cjhm, xllb, jclc, yl, khdz, lxr, lxdh,
     djzt, xszt, zje, ysje, jsfs, wxfzj, wxzk, clfzj, clzk, fjfzj, fjfzk, zt, jsd_id, khly, llzt, sh, pgzt)
values
    ('WX202400000001', dateadd(hour, 9, cast(dateadd(day, -110, getdate()) as date)),
     dateadd(hour, 9, cast(dateadd(day, -110, getdate()) as date)),
     dateadd(hour, 14, cast(dateadd(day, -109, getdate()) as date)),
     dateadd(hour, 14, cast(dateadd(day, -109, getdate()) as date)),
     dateadd(hour, 14, cast(dateadd(day, -109, getdate()) as date)),
     '冀R52D19', '孙立军', '别克 GL8', '刘洋', 'GZ0001', null, null, '保养', '110000', '1/4', '廊坊市广阳道45号', '孙立军', '13800000105',
     '完工已结算', 1, 340, 340, '已入账已付清', 340, 1, 0, 1, 0, 1, '是', 'JS000001', '老客户', '已领料', 1, 1),
    ('WX202400000002', dateadd(hour, 14, cast(dateadd(day, -75, getdate()) as date)),
     dateadd(hour, 14, cast(dateadd(day, -75, getdate()) as date)),
     dateadd(hour, 19, cast(dateadd(day, -74, getdate()) as date)),
     dateadd(hour, 19, cast(dateadd(day, -74, getdate()) as date)),
     dateadd(hour, 19, cast(dateadd(day, -74, getdate()) as date)),
     '冀R52D19', '孙立军', '别克 GL8', '王芳', 'GZ0002', null, null, '小修', '75000', '1/2', '廊坊市广阳道45号', '孙立军', '13800000105',
     '完工已结算', 1, 680, 680, '已入账已付清', 260, 1, 420, 1, 0, 1, '是', 'JS000002', '老客户', '已领料', 1, 1),
    ('WX202400000003', dateadd(hour, 10, cast(dateadd(day, -95, getdate()) as date)),
     dateadd(hour, 10, cast(dateadd(day, -95, getdate()) as date)),
     dateadd(hour, 15, cast(dateadd(day, -94, getdate()) as date)),
     dateadd(hour, 15, cast(dateadd(day, -94, getdate()) as date)),
     dateadd(hour, 15, cast(dateadd(day, -94, getdate()) as date)),
     '京F90A12', '郑丽', '凯美瑞 2.5L', '刘洋', 'GZ0003', null, null, '小修', '147000', '1/4', '石景山区鲁谷路66号', '郑丽', '13800000108',
     '完工已结算', 1, 600, 600, '已入账已付清', 180, 1, 420, 1, 0, 1, null, 'JS000003', '老客户', '已领料', 1, 1),
    ('WX202400000004', dateadd(hour, 16, cast(dateadd(day, -52, getdate()) as date)),
     dateadd(hour, 16, cast(dateadd(day, -52, getdate()) as date)),
     dateadd(hour, 21, cast(dateadd(day, -51, getdate()) as date)),
     dateadd(hour, 21, cast(dateadd(day, -51, getdate()) as date)),
     dateadd(hour, 21, cast(dateadd(day, -51, getdate()) as date)),
     '京F90A12', '郑丽', '凯美瑞 2.5L', '陈静', 'GZ0004', null, null, '保养', '91000', '1/4', '石景山区鲁谷路66号', '郑丽', '13800000108',
     '完工已结算', 1, 730, 730, '挂账', 310, 1, 420, 1, 0, 1, null, 'JS000004', '老客户', '已领料', 1, 1),
    ('WX202400000005', dateadd(hour, 11, cast(dateadd(day, -88, getdate()) as date)),
     dateadd(hour, 11, cast(dateadd(day, -88, getdate()) as date)),
     dateadd(hour, 16, cast(dateadd(day, -87, getdate()) as date)),
     dateadd(hour, 16, cast(dateadd(day, -87, getdate()) as date)),
     dateadd(hour, 16, cast(dateadd(day, -87, getdate()) as date)),
     '京H18B66', '何静', '宝马 320Li', '刘洋', 'GZ0005', null, null, '保养', '117000', '1/4', '昌平区府学路12号', '何静', '13800000110',
     '完工已结算', 1, 600, 600, '已入账已付清', 180, 1, 420, 1, 0, 1, '是', 'JS000005', '老客户', '已领料', 1, 1),
    ('WX202400000006', dateadd(hour, 15, cast(dateadd(day, -61, getdate()) as date)),
     dateadd(hour, 15, cast(dateadd(day, -61, getdate()) as date)),
     dateadd(hour, 20, cast(dateadd(day, -60, getdate()) as date)),
     dateadd(hour, 20, cast(dateadd(day, -60, getdate()) as date)),
     dateadd(hour, 20, cast(dateadd(day, -60, getdate()) as date)),
     '京H18B66', '何静', '宝马 320Li', '王芳', 'GZ0006', null, null, '小修', '79000', '3/4', '昌平区府学路12号', '何静', '13800000110',
     '完工已结算', 1, 115, 115, '已入账已付清', 30, 1, 85, 1, 0, 1, '是', 'JS000006', '老客户', '已领料', 1, 1),
    ('WX202400000007', dateadd(hour, 10, cast(dateadd(day, -100, getdate()) as date)),
     dateadd(hour, 10, cast(dateadd(day, -100, getdate()) as date)),
     dateadd(hour, 15, cast(dateadd(day, -99, getdate()) as date)),
     dateadd(hour, 15, cast(dateadd(day, -99, getdate()) as date)),
     dateadd(hour, 15, cast(dateadd(day, -99, getdate()) as date)),
     '京C70931', '周晓燕', '雅阁 2.0L', '陈静', 'GZ0007', null, null, '大修', '66000', '1/2', '西城区德胜门外大街9号', '周晓燕', '13800000106',
     '完工已结算', 1, 760, 760, '已入账已付清', 340, 1, 420, 1, 0, 1, '是', 'JS000007', '老客户', '已领料', 1, 1),
    ('WX202400000008', dateadd(hour, 9, cast(dateadd(day, -70, getdate()) as date)),
     dateadd(hour, 9, cast(dateadd(day, -70, getdate()) as date)),
     dateadd(hour, 14, cast(dateadd(day, -69, getdate()) as date)),
     dateadd(hour, 14, cast(dateadd(day, -69, getdate()) as date)),
     dateadd(hour, 14, cast(dateadd(day, -69, getdate()) as date)),
     '京E31K77', '吴海涛', '速腾 1.4T', '陈静', 'GZ0008', null, null, '保养', '114000', '3/4', '东城区东直门内大街5号', '吴海涛', '13800000107',
     '完工已结算', 1, 730, 730, '挂账', 310, 1, 420, 1, 0, 1, '是', 'JS000008', '老客户', '已领料', 1, 1),
    ('WX202400000009', dateadd(hour, 14, cast(dateadd(day, -40, getdate()) as date)),
     dateadd(hour, 14, cast(dateadd(day, -40, getdate()) as date)),
     dateadd(hour, 19, cast(dateadd(day, -39, getdate()) as date)),
     dateadd(hour, 19, cast(dateadd(day, -39, getdate()) as date)),
     dateadd(hour, 19, cast(dateadd(day, -39, getdate()) as date)),
     '京Q3M752', '赵敏', '哈弗 H6', '刘洋', 'GZ0009', null, null, '大修', '163000', '1/2', '通州区新华大街112号', '赵敏', '13800000104',
     '完工已结算', 1, 380, 380, '已付部分款', 380, 1, 0, 1, 0, 1, null, 'JS000009', '老客户', '已领料', 1, 1),
    ('WX202400000010', dateadd(hour, 10, cast(dateadd(day, -26, getdate()) as date)),
     dateadd(hour, 10, cast(dateadd(day, -26, getdate()) as date)),
     dateadd(hour, 15, cast(dateadd(day, -25, getdate()) as date)),
     dateadd(hour, 15, cast(dateadd(day, -25, getdate()) as date)),
     dateadd(hour, 15, cast(dateadd(day, -25, getdate()) as date)),
     '京N6R218', '李娜', '卡罗拉 1.6L', '王芳', 'GZ0010', null, null, '事故车', '143000', '3/4', '海淀区学院路30号', '李娜', '13800000102',
     '完工已结算', 1, 830, 830, '已入账已付清', 410, 1, 420, 1, 0, 1, null, 'JS000010', '老客户', '已领料', 1, 1),
    ('WX202400000011', dateadd(hour, 9, cast(dateadd(day, -18, getdate()) as date)),
     dateadd(hour, 9, cast(dateadd(day, -18, getdate()) as date)),
     dateadd(hour, 14, cast(dateadd(day, -17, getdate()) as date)),
     dateadd(hour, 14, cast(dateadd(day, -17, getdate()) as date)),
     dateadd(hour, 14, cast(dateadd(day, -17, getdate()) as date)),
     '京P88K06', '王强', '奥迪 A6L', '王芳', 'GZ0011', null, null, '保养', '132000', '1/4', '丰台区南三环西路6号', '王强', '13800000103',
     '完工已结算', 1, 380, 380, '已入账已付清', 380, 1, 0, 1, 0, 1, null, 'JS000011', '老客户', '已领料', 1, 1),
    ('WX202400000012', dateadd(hour, 16, cast(dateadd(day, -11, getdate()) as date)),
     dateadd(hour, 16, cast(dateadd(day, -11, getdate()) as date)),
     dateadd(hour, 21, cast(dateadd(day, -10, getdate()) as date)),
     dateadd(hour, 21, cast(dateadd(day, -10, getdate()) as date)),
     dateadd(hour, 21, cast(dateadd(day, -10, getdate()) as date)),
     '京Q3M752', '赵敏', '哈弗 H6', '王芳', 'GZ0012', null, null, '大修', '20000', '3/4', '通州区新华大街112号', '赵敏', '13800000104',
     '完工已结算', 1, 290, 290, '已入账已付清', 290, 1, 0, 1, 0, 1, '是', 'JS000012', '老客户', '已领料', 1, 1),
    ('WX202400000013', dateadd(hour, 16, cast(dateadd(day, -5, getdate()) as date)),
     dateadd(hour, 16, cast(dateadd(day, -5, getdate()) as date)),
     dateadd(hour, 21, cast(dateadd(day, -4, getdate()) as date)), null, null,
     '京C70931', '周晓燕', '雅阁 2.0L', '刘洋', 'GZ0013', null, null, '小修', '177000', '1/4', '西城区德胜门外大街9号', '周晓燕', '13800000106',
     '完工未结算', 1, 440, 440, '未结算', 440, 1, 0, 1, 0, 1, null, null, '老客户', '已领料', 1, 1),
    ('WX202400000014', dateadd(hour, 9, cast(dateadd(day, -2, getdate()) as date)),
     dateadd(hour, 9, cast(dateadd(day, -2, getdate()) as date)), null, null, null,
     '京Q3M752', '赵敏', '哈弗 H6', '王芳', 'GZ0014', null, null, '大修', '84000', '1/2', '通州区新华大街112号', '赵敏', '13800000104',
     '未完工未结算', 1, 610, 610, '未结算', 190, 1, 420, 1, 0, 1, '是', null, '老客户', '未领料', 0, 1),
    ('WX202400000015', dateadd(hour, 16, cast(dateadd(day, -1, getdate()) as date)),
     dateadd(hour, 16, cast(dateadd(day, -1, getdate()) as date)), null, null, null,
     '京E31K77', '吴海涛', '速腾 1.4T', '王芳', 'GZ0015', null, null, '事故车', '144000', '1/2', '东城区东直门内大街5号', '吴海涛', '13800000107',
     '未完工未结算', 1, 290, 290, '未结算', 290, 1, 0, 1, 0, 1, null, null, '老客户', '未领料', 0, 1),
    ('WX202400000016', dateadd(hour, 10, cast(dateadd(day, -20, getdate()) as date)),
     dateadd(hour, 10, cast(dateadd(day, -20, getdate()) as date)),
     dateadd(hour, 15, cast(dateadd(day, -19, getdate()) as date)),
     dateadd(hour, 15, cast(dateadd(day, -19, getdate()) as date)),
     dateadd(hour, 15, cast(dateadd(day, -19, getdate()) as date)),
     '京P88K06', '王强', '奥迪 A6L', '王芳', 'GZ0016', null, null, '事故车', '56000', '1/4', '丰台区南三环西路6号', '王强', '13800000103',
     '完工已结算', 1, 1740, 1740, '挂账', 1500, 1, 240, 1, 0, 1, '是', 'JS000016', '老客户', '已领料', 1, 1),
    ('WX202400000017', dateadd(hour, 9, cast(dateadd(day, -14, getdate()) as date)),
     dateadd(hour, 9, cast(dateadd(day, -14, getdate()) as date)),
     dateadd(hour, 14, cast(dateadd(day, -13, getdate()) as date)),
     dateadd(hour, 14, cast(dateadd(day, -13, getdate()) as date)),
     dateadd(hour, 14, cast(dateadd(day, -13, getdate()) as date)),
     '京Q3M752', '赵敏', '哈弗 H6', '陈静', 'GZ0017', null, null, '小修', '61000', '3/4', '通州区新华大街112号', '赵敏', '13800000104',
     '完工已结算', 1, 420, 420, '挂账', 0, 1, 420, 1, 0, 1, null, 'JS000017', '老客户', '已领料', 1, 1),
    ('WX202400000018', dateadd(hour, 15, cast(dateadd(day, -9, getdate()) as date)),
     dateadd(hour, 15, cast(dateadd(day, -9, getdate()) as date)),
     dateadd(hour, 20, cast(dateadd(day, -8, getdate()) as date)),
     dateadd(hour, 20, cast(dateadd(day, -8, getdate()) as date)),
     dateadd(hour, 20, cast(dateadd(day, -8, getdate()) as date)),
     '京N6R218', '李娜', '卡罗拉 1.6L', '王芳', 'GZ0018', null, null, '小修', '159000', '1/4', '海淀区学院路30号', '李娜', '13800000102',
     '完工已结算', 1, 240, 240, '挂账', 0, 1, 240, 1, 0, 1, null, 'JS000018', '老客户', '已领料', 1, 1),
    ('WX202400000019', dateadd(hour, 11, cast(dateadd(day, -4, getdate()) as date)),
     dateadd(hour, 11, cast(dateadd(day, -4, getdate()) as date)),
     dateadd(hour, 16, cast(dateadd(day, -3, getdate()) as date)), null, null,
     '京E31K77', '吴海涛', '速腾 1.4T', '陈静', 'GZ0019', null, null, '小修', '86000', '3/4', '东城区东直门内大街5号', '吴海涛', '13800000107',
     '完工未结算', 1, 150, 150, '未结算', 150, 1, 0, 1, 0, 1, null, null, '老客户', '已领料', 0, 1),
    ('WX202400000020', dateadd(hour, 0, cast(dateadd(day, -0, getdate()) as date)),
     dateadd(hour, 0, cast(dateadd(day, -0, getdate()) as date)), null, null, null,
     '京A12345', '张伟', '帕萨特 1.8T', '王芳', 'GZ0020', null, null, '报价', '156000', '3/4', '朝阳区望京西路18号', '张伟', '13800000101',
     '未完工未结算', 1, 500, 500, '未结算', 260, 1, 240, 1, 0, 1, null, null, '老客户', '未领料', 0, 0);

-- The four orders that the receivables list.
update KWT_qxqp_wtd_repair_main
set xszt = 1, jcr = '刘洋', xllb = '小修', sh = 1, pgzt = 1, llzt = '已领料', jsd_id = 'JS' + yw_code, khly = '老客户',
    jc_date = yw_date
where yw_code in ('WX0000101', 'WX0000102', 'WX0000103', 'WX0000104');

update KWT_qxqp_wtd_repair_main
set yw_date = dateadd(day, -21, getdate()), cp = '京N6R218', cz = '李娜', cx = '卡罗拉 1.6L', zje = 460, ysje = 460,
    zt = '是'
where yw_code = 'WX0000101';
update KWT_qxqp_wtd_repair_main
set yw_date = dateadd(day, -9, getdate()), cp = '京A12345', cz = '张伟', cx = '帕萨特 1.8T', zje = 1280, ysje = 1280
where yw_code = 'WX0000102';
update KWT_qxqp_wtd_repair_main
set yw_date = dateadd(day, -2, getdate()), cp = '冀R52D19', cz = '孙立军', cx = '别克 GL8', zje = 2145.80,
    ysje = 2145.80
where yw_code = 'WX0000103';
update KWT_qxqp_wtd_repair_main
set yw_date = dateadd(day, -1, getdate()), cp = '京A12345', cz = '张伟', cx = '帕萨特 1.8T', zje = 368, ysje = 368
where yw_code = 'WX0000104';
update KWT_qxqp_wtd_repair_main set jc_date = yw_date where yw_code in ('WX0000101', 'WX0000102', 'WX0000103', 'WX0000104');

insert into KWT_qxqp_wtd_repair_xiangmu
    (yw_code, xlxm, xlz, xlf, wxgz, wg_date, wxnature, xlg, zk, ssje)
values
    ('WX202400000001', '换机油机滤', '保养组', 180, '保养', dateadd(hour, 14, cast(dateadd(day, -109, getdate()) as date)), '普通', '大刘', 1, 180),
    ('WX202400000001', '空调清洗', '保养组', 160, '保养', dateadd(hour, 14, cast(dateadd(day, -109, getdate()) as date)), '普通', '老李', 1, 160),
    ('WX202400000002', '更换刹车片', '机修组', 260, '机修', dateadd(hour, 19, cast(dateadd(day, -74, getdate()) as date)), '普通', '老李', 1, 260),
    ('WX202400000003', '换机油机滤', '保养组', 180, '保养', dateadd(hour, 15, cast(dateadd(day, -94, getdate()) as date)), '普通', '老李', 1, 180),
    ('WX202400000004', '空调清洗', '保养组', 160, '保养', dateadd(hour, 21, cast(dateadd(day, -51, getdate()) as date)), '普通', '小陈', 1, 160),
    ('WX202400000004', '全车打蜡', '美容组', 150, '美容', dateadd(hour, 21, cast(dateadd(day, -51, getdate()) as date)), '普通', '大刘', 1, 150),
    ('WX202400000005', '换机油机滤', '保养组', 180, '保养', dateadd(hour, 16, cast(dateadd(day, -87, getdate()) as date)), '普通', '老李', 1, 180),
    ('WX202400000006', '补胎', '机修组', 30, '机修', dateadd(hour, 20, cast(dateadd(day, -60, getdate()) as date)), '普通', '老李', 1, 30),
    ('WX202400000007', '换机油机滤', '保养组', 180, '保养', dateadd(hour, 15, cast(dateadd(day, -99, getdate()) as date)), '普通', '小陈', 1, 180),
    ('WX202400000007', '空调清洗', '保养组', 160, '保养', dateadd(hour, 15, cast(dateadd(day, -99, getdate()) as date)), '普通', '老李', 1, 160),
    ('WX202400000008', '全车打蜡', '美容组', 150, '美容', dateadd(hour, 14, cast(dateadd(day, -69, getdate()) as date)), '普通', '大刘', 1, 150),
    ('WX202400000008', '空调清洗', '保养组', 160, '保养', dateadd(hour, 14, cast(dateadd(day, -69, getdate()) as date)), '普通', '小陈', 1, 160),
    ('WX202400000009', '更换刹车片', '机修组', 260, '机修', dateadd(hour, 19, cast(dateadd(day, -39, getdate()) as date)), '普通', '小陈', 1, 260),
    ('WX202400000009', '四轮定位', '机修组', 120, '机修', dateadd(hour, 19, cast(dateadd(day, -39, getdate()) as date)), '普通', '小陈', 1, 120),
    ('WX202400000010', '更换刹车片', '机修组', 260, '机修', dateadd(hour, 15, cast(dateadd(day, -25, getdate()) as date)), '普通', '小陈', 1, 260),
    ('WX202400000010', '全车打蜡', '美容组', 150, '美容', dateadd(hour, 15, cast(dateadd(day, -25, getdate()) as date)), '普通', '老李', 1, 150),
    ('WX202400000011', '更换刹车片', '机修组', 260, '机修', dateadd(hour, 14, cast(dateadd(day, -17, getdate()) as date)), '普通', '老李', 1, 260),
    ('WX202400000011', '四轮定位', '机修组', 120, '机修', dateadd(hour, 14, cast(dateadd(day, -17, getdate()) as date)), '普通', '小陈', 1, 120),
    ('WX202400000012', '更换刹车片', '机修组', 260, '机修', dateadd(hour, 21, cast(dateadd(day, -10, getdate()) as date)), '普通', '老李', 1, 260),
    ('WX202400000012', '补胎', '机修组', 30, '机修', dateadd(hour, 21, cast(dateadd(day, -10, getdate()) as date)), '普通', '大刘', 1, 30),
    ('WX202400000013', '换机油机滤', '保养组', 180, '保养', dateadd(hour, 21, cast(dateadd(day, -4, getdate()) as date)), '普通', '老李', 1, 180),
    ('WX202400000013', '更换刹车片', '机修组', 260, '机修', dateadd(hour, 21, cast(dateadd(day, -4, getdate()) as date)), '普通', '老李', 1, 260),
    ('WX202400000014', '补胎', '机修组', 30, '机修', null, '普通', '大刘', 1, 30),
    ('WX202400000014', '空调清洗', '保养组', 160, '保养', null, '普通', '小陈', 1, 160),
    ('WX202400000015', '补胎', '机修组', 30, '机修', null, '普通', '小陈', 1, 30),
    ('WX202400000015', '更换刹车片', '机修组', 260, '机修', null, '普通', '小陈', 1, 260),
    ('WX202400000016', '更换前保险杠', '钣金组', 900, '钣金', dateadd(hour, 15, cast(dateadd(day, -19, getdate()) as date)), '保险', '大刘', 1, 900),
    ('WX202400000016', '前杠喷漆', '喷漆组', 600, '喷漆', dateadd(hour, 15, cast(dateadd(day, -19, getdate()) as date)), '保险', '小陈', 1, 600),
    ('WX202400000017', '更换发电机', '电工组', 0, '电工', dateadd(hour, 14, cast(dateadd(day, -13, getdate()) as date)), '三包', '老李', 1, 0),
    ('WX202400000018', '更换水泵', '机修组', 0, '机修', dateadd(hour, 20, cast(dateadd(day, -8, getdate()) as date)), '索赔', '大刘', 1, 0),
    ('WX202400000019', '四轮定位', '机修组', 120, '机修', dateadd(hour, 16, cast(dateadd(day, -3, getdate()) as date)), '普通', '小陈', 1, 120),
    ('WX202400000019', '补胎', '机修组', 30, '机修', dateadd(hour, 16, cast(dateadd(day, -3, getdate()) as date)), '普通', '老李', 1, 30),
    ('WX202400000020', '更换刹车片', '机修组', 260, '机修', null, '普通', '大刘', 1, 260);

insert into KWT_qxqp_repair_lingliao_detail
    (yw_code, pjbm, pjmc, dw, sl, ssj, je, zk, cb, by_1)
values
    ('WX202400000002', 'PJ0002', '刹车片', '件', 1, 420, 420, 1, 252.00, '普通'),
    ('WX202400000003', 'PJ0003', '前保险杠', '件', 1, 420, 420, 1, 252.00, '普通'),
    ('WX202400000004', 'PJ0004', '机滤', '件', 1, 420, 420, 1, 252.00, '普通'),
    ('WX202400000005', 'PJ0005', '机油 5W-30', '件', 1, 420, 420, 1, 252.00, '普通'),
    ('WX202400000006', 'PJ0006', '机油 5W-30', '件', 1, 85, 85, 1, 51.00, '普通'),
    ('WX202400000007', 'PJ0007', '刹车片', '件', 1, 420, 420, 1, 252.00, '普通'),
    ('WX202400000008', 'PJ0008', '刹车片', '件', 1, 420, 420, 1, 252.00, '普通'),
    ('WX202400000010', 'PJ0010', '刹车片', '件', 1, 420, 420, 1, 252.00, '普通'),
    ('WX202400000014', 'PJ0014', '前保险杠', '件', 1, 420, 420, 1, 252.00, '普通'),
    ('WX202400000016', 'PJ0016', '机滤', '件', 1, 240, 240, 1, 144.00, '保险'),
    ('WX202400000017', 'PJ0017', '刹车片', '件', 1, 420, 420, 1, 252.00, '三包'),
    ('WX202400000018', 'PJ0018', '机滤', '件', 1, 240, 240, 1, 144.00, '索赔'),
    ('WX202400000020', 'PJ0020', '机滤', '件', 1, 240, 240, 1, 144.00, '普通');

-- The insurance and warranty claims among them.
insert into KWT_qxqp_wtd_repair_main_bx
    (yw_code, lp_code, yw_date, js_date, cust_name, lp_name, cp, cz, cx, babh, bdh, bdje, zje, sh, jsfs, djzt)
select yw_code, 'LP' + right(yw_code, 4), yw_date, js_date, '平安保险', '林强', cp, cz, cx, 'BA20240001',
       'PDAA2024110000123', 100000, zje, 1, jsfs, djzt
from KWT_qxqp_wtd_repair_main where yw_code = 'WX202400000016';

insert into KWT_qxqp_wtd_repair_main_sp
    (yw_code, sp_code, yw_date, js_date, Claim_name, spr, cp, cz, cx, zje, sh, jsfs, djzt)
select yw_code, 'SP' + right(yw_code, 4), yw_date, js_date, '长城汽车', '陈静', cp, cz, cx, zje, 1, jsfs, djzt
from KWT_qxqp_wtd_repair_main where yw_code in ('WX202400000017', 'WX202400000018');

insert into KWT_qxqp_repair_shouhou_service (cp, jsdh, sm)
values ('京Q3M752', 'YY110105001', '三日回访，客户满意'), ('京N6R218', 'YY110108002', '提醒下次保养');

-- Orders of the last week that were printed a second time, with their lines.
insert into KWT_qxqp_wtd_repair_main_fb
    (yw_code, yw_date, cp, cz, cx, jcr, gzk, jc_date, xllb, jclc, yl, khdz, lxr, lxdh, djzt, xszt, zje, ysje, js_date,
     cc_date, jsfs, zt, jsd_id, khly, llzt, sh, pgzt)
select yw_code, yw_date, cp, cz, cx, jcr, gzk, jc_date, xllb, jclc, yl, khdz, lxr, lxdh, djzt, xszt, zje, ysje,
       js_date, cc_date, jsfs, zt, jsd_id, khly, llzt, sh, pgzt
from KWT_qxqp_wtd_repair_main
where yw_date >= dateadd(day, -6, getdate()) and xllb <> '报价';

insert into KWT_qxqp_wtd_repair_xiangmu_fb (yw_code, xlxm, wxgz, xlf, zk, ssje, wxnature, bz, khcode)
select item.yw_code, item.xlxm, item.wxgz, item.xlf, item.zk, item.ssje, item.wxnature, '补打', 'KH'
from KWT_qxqp_wtd_repair_xiangmu item, KWT_qxqp_wtd_repair_main_fb head
where item.yw_code = head.yw_code;

insert into KWT_qxqp_repair_lingliao_detail_fb (yw_code, pjbm, pjmc, sl, ssj, je)
select part.yw_code, part.pjbm, part.pjmc, part.sl, part.ssj, part.je
from KWT_qxqp_repair_lingliao_detail part, KWT_qxqp_wtd_repair_main_fb head
where part.yw_code = head.yw_code;

insert into KWT_qxqp_wtd_repair_otherfree_fb (yw_code, fymc, je, zk, ssje, qt_date)
select yw_code, '拖车费', 200, 1, 200, yw_date from KWT_qxqp_wtd_repair_main_fb;
